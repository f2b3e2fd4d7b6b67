/*
 * Turns font calls into records in the shared log and draws nothing. Begin and End only mark their
 * place in the order; DrawText works without them.
 */
#include "platform/null/RecordingTextFont.h"

#include <cstdlib>
#include <utility>

RecordingTextFont::RecordingTextFont(std::shared_ptr<RecordingLog> pLog, const FontDescription& description)
    : m_pLog(std::move(pLog)), m_Description(description)
{
}

Status RecordingTextFont::Begin()
{
    m_pLog->Add(DeviceCall::FontBegin);
    return S_OK;
}

int32_t RecordingTextFont::DrawText(const char* szText, const TextRect& rect, uint32_t nColour)
{
    // Add gives null while recording is off; the height is returned all the same.
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::FontDrawText)) {
        p->text = szText;
        p->rect = rect;
        p->nColour = nColour;
    }
    // The sign is dropped, so a height of -24 returns 24.
    return m_Description.nHeight != 0 ? std::abs(m_Description.nHeight) : 16;
}

Status RecordingTextFont::FillRect(const TextRect& rect, uint32_t nColour)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::FontFillRect)) {
        p->rect = rect;
        p->nColour = nColour;
    }
    return S_OK;
}

Status RecordingTextFont::End()
{
    m_pLog->Add(DeviceCall::FontEnd);
    return S_OK;
}
