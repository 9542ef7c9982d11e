#pragma once
// What a fuzzer does when an input breaks a promise of the code under it: print
// which promise and stop, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

}  // namespace fuzz
