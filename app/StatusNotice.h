#pragma once
// A short answer on the status line to a key that did nothing ("The piece is on its way"): it
// stands for a moment, and goes at once when the game moves on from the state it was given in.
#include <string>

#include "app/StatusLine.h"

class StatusNotice {
public:
    static constexpr double kLastsMilliseconds = 2500.0;

    void Show(const std::string& sText, const StatusState& state, double dNowMs);
    // The notice while it stands in this state at this time, else null.
    const std::string* Current(const StatusState& state, double dNowMs) const;
    // A notice is still waiting to run out.
    bool IsPending(double dNowMs) const { return !m_sText.empty() && dNowMs < m_dUntilMs; }
    // Whole milliseconds until a pending notice runs out (rounded up, so that a frame then finds it
    // gone), or -1 when none is pending.
    int32_t MillisecondsLeft(double dNowMs) const;
    void Clear() { m_sText.clear(); }

private:
    std::string m_sText;
    StatusState m_State;  // the state it answers
    double m_dUntilMs = 0.0;
};
