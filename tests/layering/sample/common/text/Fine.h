#pragma once
// #include "Screen.h" in a comment includes nothing.
