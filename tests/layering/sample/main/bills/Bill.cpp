// A bills window including the main window instead of emitting what happened.
#include "Bill.h"
#include "MDIForm1.h"
#include "Screen.h"
