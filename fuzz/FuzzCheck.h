/*
 * Prints the place and source text of a failed condition to stderr, then aborts, which the fuzzer
 * reports as a crash on the current input.
 */
#pragma once
// Stops the fuzzer with a report when a property of the code does not hold.

#include <cstdio>
#include <cstdlib>

// The loop makes the macro one statement, so it can stand under an `if` without braces.
#define VELQUIN_FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
