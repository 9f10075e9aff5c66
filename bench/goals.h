#pragma once

// The goals of the figures, read from bench/goals.txt (KELVORA_BENCH_GOALS names it), so that
// a goal is written in that one file; see its head for the format.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Each NAME of the goals file with its "OP LIMIT", empty for a figure without a goal.
inline const std::map<std::string, std::string>& figureGoals() {
    static const std::map<std::string, std::string> goals = [] {
        std::map<std::string, std::string> read;
        std::ifstream file(KELVORA_BENCH_GOALS);
        if (!file)
            std::fprintf(stderr, "bench: cannot read %s\n", KELVORA_BENCH_GOALS);
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string name, op, limit;
            if (!(words >> name) || name[0] == '#')
                continue;
            words >> op >> limit;
            read[name] = op.empty() ? std::string() : op + ' ' + limit;
        }
        return read;
    }();
    return goals;
}

// Prints the figure's line, "ratio NAME VALUE goal OP LIMIT", or "ratio NAME VALUE" for a
// figure without a goal; VALUE with the given decimals.
inline void printFigure(const char* name, double value, int decimals = 2) {
    const auto& goals = figureGoals();
    const auto found = goals.find(name);
    if (found == goals.end())
        std::fprintf(stderr, "bench: %s is not in %s\n", name, KELVORA_BENCH_GOALS);
    std::printf("ratio %s %.*f", name, decimals, value);
    if (found != goals.end() && !found->second.empty())
        std::printf(" goal %s", found->second.c_str());
    std::printf("\n");
}
