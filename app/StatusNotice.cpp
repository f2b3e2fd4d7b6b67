#include "app/StatusNotice.h"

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
