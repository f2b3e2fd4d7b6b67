#pragma once
// The reading side of a stop request: a worker holds a token and returns soon after its owner's
// StopSource asks it to. A default-made token never stops. Built on a mutex and a condition
// variable only, so it behaves the same with every C++ library the game is built with (some have
// no stop token of their own, one has one whose waits can hang).
#include <chrono>
#include <memory>

struct StopState;

class StopToken {
public:
    StopToken() = default;
    bool StopRequested() const;
    // Waits for the duration; returns false (at once when it already was) when a stop is requested.
    bool WaitFor(std::chrono::microseconds duration) const;

private:
    friend class StopSource;
    friend class StopCallback;
    explicit StopToken(std::shared_ptr<StopState> pState) : m_pState(std::move(pState)) {}

    std::shared_ptr<StopState> m_pState;
};
