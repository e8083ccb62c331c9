#pragma once

#include <optional>

// The totals and the balance forecast printed to standard output, for scripts: no window, no
// password. Runs before any window or application object exists.
namespace SummaryCommandLine {

// When the arguments ask for the totals, the forecast or the help, answers them and gives the exit
// status (0 done; 1 bad arguments, a bad date or no database). Otherwise nothing: the program starts
// its windows as usual.
std::optional<int> run(int &argc, char **argv);

} // namespace SummaryCommandLine
