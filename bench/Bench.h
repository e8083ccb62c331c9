#pragma once

#include <functional>
#include <utility>
#include <vector>

// A benchmark case times one of our code paths against the raw-SQLite loop that reads the same rows.
// prepare() runs once, in the dataset's folder, and hands back the two steps to time.
struct BenchCase
{
    using Step = std::function<void()>;
    const char *name;
    std::function<std::pair<Step, Step>()> prepare; // {ours, base}
    // Optional: run after every step, untimed (a case that writes undoes its rows here, so runs are alike).
    Step after = {};
    // Optional: milliseconds of the last "ours" step spent in a library we do not own, left out of its time.
    std::function<double()> outsideMs = {};
};

std::vector<BenchCase> &benchCases();

struct BenchRegistration
{
    explicit BenchRegistration(BenchCase c) { benchCases().push_back(std::move(c)); }
};

// Keeps a value alive so the compiler cannot drop the work that made it.
void benchKeep(long long value);
