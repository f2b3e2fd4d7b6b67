#pragma once
// The overlay's texts of one headless frame, as a test reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/GameDriver.h"

struct OverlayText {
    std::string text;
    int32_t nLeft;
    int32_t nTop;
    uint32_t nColour;
    bool operator==(const OverlayText&) const = default;
};

// The texts of one frame, in the order drawn, each checked to lie in a rectangle 20 high that ends
// 20 short of the back buffer's right edge.
inline std::vector<OverlayText> FrameTexts(GameDriver& game)
{
    game.Device().ClearLog();
    game.Frame();
    std::vector<OverlayText> texts;
    for (const DeviceRecord& record : game.Device().Records()) {
        if (record.call == DeviceCall::FontDrawText) {
            EXPECT_EQ(record.rect.nRight, game.App().GetBackBufferWidth() - 20) << record.text;
            EXPECT_EQ(record.rect.nBottom, record.rect.nTop + 20) << record.text;
            texts.push_back({record.text, record.rect.nLeft, record.rect.nTop, record.nColour});
        }
    }
    return texts;
}

inline bool Has(const std::vector<OverlayText>& texts, const OverlayText& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
