#pragma once
// Status codes: zero or positive is success, negative is failure.
#include <cstdint>

using Status = int32_t;

// windows.h defines both as macros of the same values; where it came first, those stand.
#ifndef S_OK
constexpr Status S_OK = 0;
constexpr Status E_FAIL = static_cast<Status>(0x80004005u);
#endif

constexpr bool Succeeded(Status hr)
{
    return hr >= 0;
}
constexpr bool Failed(Status hr)
{
    return hr < 0;
}
