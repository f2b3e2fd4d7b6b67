#pragma once
// Ends the process after a time, for a test run in a child process whose hang must fail it rather
// than stall the suite: the child then ends with status 124, which no expectation accepts.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

inline void EndProcessAfter(std::chrono::seconds limit)
{
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        std::fputs("watchdog: the child process hung\n", stderr);
        std::_Exit(124);
    }).detach();
}
