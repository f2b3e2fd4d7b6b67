/*
 * Keeps one text with its state and its deadline; a new Show replaces all three.
 */
#include "app/StatusNotice.h"

#include <cmath>

void StatusNotice::Show(const std::string& sText, const StatusState& state, double dNowMs)
{
    m_sText = sText;
    m_State = state;
    m_dUntilMs = dNowMs + kLastsMilliseconds;
}

const std::string* StatusNotice::Current(const StatusState& state, double dNowMs) const
{
    if (!IsPending(dNowMs) || !(state == m_State)) {
        return nullptr;
    }
    return &m_sText;
}

int32_t StatusNotice::MillisecondsLeft(double dNowMs) const
{
    if (!IsPending(dNowMs)) {
        return -1;
    }
    // With 0.2 ms left this gives 1, so a pending notice never answers 0.
    return static_cast<int32_t>(std::ceil(m_dUntilMs - dNowMs));
}
