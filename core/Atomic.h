#pragma once
// Copyable atomics for values that worker threads write while the main thread reads them
// (piece positions, board and table flags). Copying loads the source and stores into the copy,
// which keeps the game's member-wise assignment of tables and boards.
#include <atomic>
#include <cstdint>

#include "core/Vector3.h"

template <typename T>
class CopyableAtomic {
public:
    CopyableAtomic(T value = T{}) : m_Value(value) {}  // NOLINT: implicit by design
    CopyableAtomic(const CopyableAtomic& other) : m_Value(other.Load()) {}
    CopyableAtomic& operator=(const CopyableAtomic& other)
    {
        Store(other.Load());
        return *this;
    }
    CopyableAtomic& operator=(T value)
    {
        Store(value);
        return *this;
    }
    operator T() const { return Load(); }  // NOLINT: implicit by design
    T Load() const { return m_Value.load(std::memory_order_acquire); }
    void Store(T value) { m_Value.store(value, std::memory_order_release); }
    T Exchange(T value) { return m_Value.exchange(value, std::memory_order_acq_rel); }

private:
    std::atomic<T> m_Value;
};

using AtomicInt32 = CopyableAtomic<int32_t>;
using AtomicFloat = CopyableAtomic<float>;

// A 3-vector whose components are written and read whole from several threads.
struct AtomicVector3 {
    AtomicFloat x;
    AtomicFloat y;
    AtomicFloat z;

    Vector3 Load() const { return {x.Load(), y.Load(), z.Load()}; }
    void Store(const Vector3& v)
    {
        x.Store(v.x);
        y.Store(v.y);
        z.Store(v.z);
    }
};
