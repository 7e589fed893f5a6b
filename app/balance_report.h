#pragma once
// `corvath --balance`: the balance simulation of every built-in player, written to a report
// folder as balance.csv and summary.md, with the pictures drawn by scripts/balance_plots.py.

#include <cstdint>

#include "app/options.h"

namespace corvath {

// Returns the program's exit code: 1 when the folder cannot be written, else 0 (the pictures are
// optional: without Python's matplotlib the data is still there, and the command to draw them is
// printed).
int RunBalanceReport(const Options& options, std::uint64_t seed);

}  // namespace corvath
