# Which sources may include which headers: the libraries under the screens never reach up into a program,
# and the bills windows reach the main window and the ledger only through the signals the main window wires.
#   cmake -DSOURCE_DIR=<tree> -P IncludeRules.cmake
# Fails naming every file and include that breaks a rule. An #include "X.h" is resolved by looking X.h up
# in the tree (beside the including file first), as the include paths of the build find it.

# "<folder>:<folders>": files under the folder must not include a header that lives under those folders.
set(FORBIDDEN_FOLDERS "common/:main/,reports/,backup/,fotosel/,sentrava/" "sentrava/:main/,reports/,backup/,fotosel/")
# "<folder>:<headers>": files under the folder must not include these headers.
set(FORBIDDEN_HEADERS "main/bills/:MDIForm1.h,frmCaixa.h")

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR must name the source tree")
endif()

# The tree the programs are built from: not the tests, nor hidden folders, nor build trees kept inside it.
file(GLOB tops RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(sources "")
foreach(top IN LISTS tops)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${top}" OR top MATCHES "^\\." OR top STREQUAL "tests"
       OR EXISTS "${SOURCE_DIR}/${top}/CMakeCache.txt")
        continue()
    endif()
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.hpp"
         "${SOURCE_DIR}/${top}/*.cpp" "${SOURCE_DIR}/${top}/*.c")
    list(APPEND sources ${found})
endforeach()

foreach(path IN LISTS sources)
    get_filename_component(name "${path}" NAME)
    list(APPEND "where_${name}" "${path}")
endforeach()

# Sets out to where the header an include names lives, or "" when it is not in the tree (Qt, SQLite...).
function(resolve including included out)
    get_filename_component(folder "${including}" DIRECTORY)
    if(EXISTS "${SOURCE_DIR}/${folder}/${included}")
        file(RELATIVE_PATH beside "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/${included}")
        set(${out} "${beside}" PARENT_SCOPE)
        return()
    endif()
    get_filename_component(name "${included}" NAME)
    set(${out} "" PARENT_SCOPE)
    if(DEFINED "where_${name}")
        list(GET "where_${name}" 0 first)
        set(${out} "${first}" PARENT_SCOPE)
    endif()
endfunction()

# Sets under and listed to the two sides of a rule "<folder>:<a>,<b>,...".
macro(split_rule rule)
    string(FIND "${rule}" ":" colon)
    string(SUBSTRING "${rule}" 0 ${colon} under)
    math(EXPR colon "${colon} + 1")
    string(SUBSTRING "${rule}" ${colon} -1 listed)
    string(REPLACE "," ";" listed "${listed}")
endmacro()

set(broken "")
foreach(path IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        get_filename_component(name "${included}" NAME)
        foreach(rule IN LISTS FORBIDDEN_HEADERS)
            split_rule("${rule}")
            string(FIND "${path}" "${under}" at)
            if(at EQUAL 0 AND name IN_LIST listed)
                list(APPEND broken "${path} includes \"${included}\": files under ${under} must not include it")
            endif()
        endforeach()
        set(header "")
        foreach(rule IN LISTS FORBIDDEN_FOLDERS)
            split_rule("${rule}")
            string(FIND "${path}" "${under}" at)
            if(NOT at EQUAL 0)
                continue()
            endif()
            if(header STREQUAL "")
                resolve("${path}" "${included}" header)
            endif()
            foreach(forbidden IN LISTS listed)
                string(FIND "${header}" "${forbidden}" at)
                if(at EQUAL 0)
                    string(CONCAT report "${path} includes \"${included}\", which lives at ${header}: "
                                        "files under ${under} must not include headers under ${forbidden}")
                    list(APPEND broken "${report}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(broken)
    foreach(each IN LISTS broken)
        message("${each}")
    endforeach()
    list(LENGTH broken count)
    message(FATAL_ERROR "${count} include(s) break the layering (listed above)")
endif()
list(LENGTH sources checked)
message(STATUS "Include layering holds over ${checked} files")
