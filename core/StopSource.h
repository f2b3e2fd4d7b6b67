#pragma once
// The owning side of a stop request: made with its own state, handed out as tokens.
#include <memory>

#include "core/StopToken.h"

class StopSource {
public:
    StopSource();
    StopToken GetToken() const { return StopToken(m_pState); }
    // Marks the state stopped, wakes every WaitFor and runs every callback registered on it, on
    // this thread, before it returns. True for the first request, false for any later one.
    bool RequestStop();
    bool StopRequested() const;

private:
    std::shared_ptr<StopState> m_pState;
};
