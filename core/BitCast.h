#pragma once
// The bits of a value as another type of the same size, usable in constant expressions: what
// std::bit_cast does, for C++ libraries that do not have it yet (the browser build's).
#include <type_traits>

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast copies bytes");
    return __builtin_bit_cast(To, from);
}
