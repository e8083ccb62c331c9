#pragma once

#include <optional>

// What ferlano answers on the command line, for scripts: the totals, the balance forecast and what a
// boleto or PIX code says, printed to standard output with no window and no password. Runs before any
// window or application object exists.
namespace CommandLine {

// When the arguments ask for the totals, the forecast, a payment code, the next business day or the help,
// answers them and gives the exit status (0 done; 1 bad arguments, a bad date or code, or no database).
// Otherwise nothing: the program starts its windows as usual.
std::optional<int> run(int &argc, char **argv);

} // namespace CommandLine
