# The libraries under the screens (text, data, settings, the rules) must build without Qt Widgets, so that
# command lines, reports and the tray watcher use them without a window. ferlano_forbid_widgets(<target>)
# fails the configuration when the target links Qt Widgets, directly or through any library it links.
# The check runs once every directory is read, so links added after the call count too.

# The target an entry of a link list names, or "" when it names none (a file, a flag): generator
# expressions such as $<LINK_ONLY:x> or $<$<CONFIG:Debug>:x> are taken for the x they may link.
function(_ferlano_link_target entry out)
    set(name "${entry}")
    while(name MATCHES "^\\$<(\\$<[^>]*>|[A-Z_]+):(.*)>$")
        set(name "${CMAKE_MATCH_2}")
    endwhile()
    if(name STREQUAL "" OR NOT TARGET "${name}")
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    get_target_property(aliased "${name}" ALIASED_TARGET)
    if(aliased)
        set(name "${aliased}")
    endif()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Walks what target links, depth first; sets out to the chain "a -> b -> Qt6::Widgets" of the first way
# it reaches Qt Widgets, or "" when it reaches none.
function(_ferlano_widgets_chain target seen_var out)
    set(seen ${${seen_var}})
    get_target_property(links "${target}" LINK_LIBRARIES)
    get_target_property(interface "${target}" INTERFACE_LINK_LIBRARIES)
    foreach(entry IN LISTS links interface)
        _ferlano_link_target("${entry}" dep)
        if(dep STREQUAL "" OR dep IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${dep}")
        if(dep MATCHES "^Qt[0-9]*::Widgets$")
            set(${out} "${target} -> ${dep}" PARENT_SCOPE)
            return()
        endif()
        _ferlano_widgets_chain("${dep}" seen chain)
        if(chain)
            set(${out} "${target} -> ${chain}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${seen_var} ${seen} PARENT_SCOPE)
    set(${out} "" PARENT_SCOPE)
endfunction()

function(_ferlano_check_no_widgets target)
    set(seen "")
    _ferlano_widgets_chain("${target}" seen chain)
    if(chain)
        message(FATAL_ERROR "${target} must not link Qt Widgets, but it does: ${chain}.\n"
                            "Keep the widgets in the screens' libraries (common/ui and up) and let this one "
                            "hand them plain data.")
    endif()
endfunction()

function(ferlano_forbid_widgets target)
    if(NOT TARGET "${target}")
        message(FATAL_ERROR "ferlano_forbid_widgets: no target named ${target}")
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _ferlano_check_no_widgets \"${target}\")")
endfunction()
