// A library under the screens reaching up into a program: the rules must name this include only.
#include "Fine.h"
#include "Screen.h"

#include <QString>
