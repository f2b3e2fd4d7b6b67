#pragma once
// Runs a function once when a token's stop is requested: on the requesting thread, or at once in
// the constructor when the stop already was. The destructor waits for a call under way to end, so
// whatever the function touches may go right after it. The function must not destroy its own
// callback, and its owner must not hold a lock the function takes while it destroys the callback.
#include <functional>
#include <memory>

#include "core/StopToken.h"

class StopCallback {
public:
    StopCallback(const StopToken& token, std::function<void()> fnOnStop);
    ~StopCallback();
    StopCallback(const StopCallback&) = delete;
    StopCallback& operator=(const StopCallback&) = delete;

private:
    friend class StopSource;
    void Run() { m_fnOnStop(); }

    std::shared_ptr<StopState> m_pState;
    std::function<void()> m_fnOnStop;
};
