#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken invariant stops the fuzzer with a message; libFuzzer keeps the input that did it.
inline void fuzzCheck(bool holds, const char* what, std::string_view input = {}) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    if (!input.empty())
        std::fprintf(stderr, "input (first 200 bytes): %.*s\n",
                     int(input.size() < 200 ? input.size() : 200), input.data());
    std::abort();
}
