#pragma once
// The text font of RecordingDevice: Begin, DrawText and End are recorded into the device's log.
#include <memory>

#include "platform/null/RecordingDevice.h"

class RecordingTextFont : public TextFont {
public:
    RecordingTextFont(std::shared_ptr<RecordingLog> pLog, const FontDescription& description);

    Status Begin() override;
    // Returns the font's height (16 when the description leaves it 0).
    int32_t DrawText(const char* szText, const TextRect& rect, uint32_t nColour) override;
    Status FillRect(const TextRect& rect, uint32_t nColour) override;
    Status End() override;

private:
    std::shared_ptr<RecordingLog> m_pLog;
    FontDescription m_Description;
};
