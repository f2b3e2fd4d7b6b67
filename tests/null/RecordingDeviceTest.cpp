// The test device: what it records, the objects it makes and its failure switches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/null/RecordingDevice.h"
#include "platform/null/RecordingDeviceObjects.h"
#include "platform/null/RecordingTextFont.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/TempFiles.h"

namespace {

// Eight calls of different kinds must give eight records in call order. The numbers are written
// out on purpose, so a changed flag or enum value fails here.
TEST(RecordingDeviceTest, RecordsEveryCallInOrderWithItsArguments)
{
    RecordingDevice device;
    const Matrix4 m = Matrix4::Translation(1, 2, 3);
    device.Clear(kClearTarget | kClearDepth, 0xFF102030u, 1.0f, 0);
    device.BeginScene();
    device.SetTransform(TransformType::View, m);
    device.SetRenderState(RenderState::CullMode, static_cast<uint32_t>(CullMode::None));
    device.SetTextureStageState(0, TextureStageState::MagFilter,
                                static_cast<uint32_t>(TextureFilter::Linear));
    device.SetVertexFormat(kVertexFormatMesh);
    device.DrawTriangleList(3, 7);
    device.EndScene();

    // A reference to the device's own log, not a copy. The Find check below relies on that when it
    // compares addresses, and ClearLog ends the use of both.
    const std::vector<DeviceRecord>& r = device.Records();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].call, DeviceCall::Clear);
    EXPECT_EQ(r[0].nFlags, 3u);
    EXPECT_EQ(r[0].nColour, 0xFF102030u);
    EXPECT_EQ(r[0].fDepth, 1.0f);
    EXPECT_EQ(r[1].call, DeviceCall::BeginScene);
    EXPECT_EQ(r[2].transform, TransformType::View);
    EXPECT_EQ(r[2].matrix, m);
    EXPECT_EQ(r[3].renderState, RenderState::CullMode);
    EXPECT_EQ(r[3].nValue, 1u);
    EXPECT_EQ(r[4].stageState, TextureStageState::MagFilter);
    EXPECT_EQ(r[4].nValue, 2u);
    EXPECT_EQ(r[5].nFormat, 0x112u);
    EXPECT_EQ(r[6].nStartVertex, 3u);
    EXPECT_EQ(r[6].nTriangles, 7u);
    EXPECT_EQ(r[7].call, DeviceCall::EndScene);
    EXPECT_EQ(device.Count(DeviceCall::BeginScene), 1u);
    EXPECT_EQ(device.Find(DeviceCall::DrawTriangleList), &r[6]);
    // The second argument counts matches from zero. With a single draw in the log, asking for
    // match 1 gives null.
    EXPECT_EQ(device.Find(DeviceCall::DrawTriangleList, 1), nullptr);
    device.ClearLog();
    EXPECT_TRUE(device.Records().empty());
}

TEST(RecordingDeviceTest, VertexBufferKeepsWhatWasWrittenAndChecksItsLocks)
{
    RecordingDevice device;
    VertexBufferRef pBuffer;
    ASSERT_EQ(device.CreateVertexBuffer(64, kVertexFormatMesh, &pBuffer), S_OK);
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(pBuffer->GetSize(), 64u);
    EXPECT_EQ(device.Find(DeviceCall::CreateVertexBuffer)->pBuffer, pBuffer.get());

    uint8_t* p = nullptr;
    // Locks the second half of the 64 bytes, so p[0] is byte 32 and p[31] is byte 63 of the
    // buffer.
    ASSERT_EQ(pBuffer->Lock(32, 32, &p, 0), S_OK);
    uint8_t* pAgain = nullptr;
    EXPECT_EQ(pBuffer->Lock(0, 0, &pAgain, 0), E_FAIL);  // already locked
    // The refused second lock must leave the first one working, so writing through p still counts.
    p[0] = 0xAB;
    p[31] = 0xCD;
    EXPECT_EQ(pBuffer->Unlock(), S_OK);
    EXPECT_EQ(pBuffer->Unlock(), E_FAIL);
    const auto& aBytes = static_cast<const RecordingVertexBuffer&>(*pBuffer).Bytes();
    EXPECT_EQ(aBytes[32], 0xAB);
    EXPECT_EQ(aBytes[63], 0xCD);

    // Offset plus size may reach 64 but not pass it: 64+0 is allowed, while 60+8 = 68 and 65+0 are
    // not. The last row wraps in 32 bits, where 0xFFFFFFF0 + 32 becomes 16, so a check that simply
    // adds the two would let it through.
    const struct {
        uint32_t nOffset, nSize;
        Status expected;
    } locks[] = {{0, 0, S_OK},    {0, 64, S_OK},   {64, 0, S_OK},
                 {60, 8, E_FAIL}, {65, 0, E_FAIL}, {0xFFFFFFF0u, 32, E_FAIL}};
    for (const auto& c : locks) {
        EXPECT_EQ(pBuffer->Lock(c.nOffset, c.nSize, &p, 0), c.expected) << c.nOffset << "+" << c.nSize;
        if (Succeeded(c.expected)) {
            // Without this the next row would be refused for a lock still open, whatever its
            // range.
            pBuffer->Unlock();
        } else {
            // A refused lock clears the caller's pointer, so the address from an earlier row can't
            // be written through by mistake.
            EXPECT_EQ(p, nullptr);
        }
    }
}

TEST(RecordingDeviceTest, TextureOnlyFromAFileThatDecodes)
{
    TempFiles files;
    // The switch that lets any file make a texture is left off here, so the file has to exist and
    // decode.
    RecordingDevice device;
    const std::string good = files.Write("good.jpg", GreyJpeg(4, 2, 200));
    const std::string bad = files.Write("bad.jpg", "not a jpeg");
    TextureRef pTexture;
    ASSERT_EQ(device.CreateTextureFromFile(good.c_str(), &pTexture), S_OK);
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(pTexture->GetWidth(), 4u);
    EXPECT_EQ(pTexture->GetHeight(), 2u);
    EXPECT_EQ(device.LiveTextures(), 1);

    ::testing::internal::CaptureStderr();
    for (const std::string& file : {bad, files.Path("missing.jpg")}) {
        // Starts out holding a live texture, so the null check shows that a failed call clears the
        // result instead of leaving the old one.
        TextureRef pFailed = pTexture;
        EXPECT_EQ(device.CreateTextureFromFile(file.c_str(), &pFailed), E_FAIL) << file;
        EXPECT_EQ(pFailed, nullptr);
    }
    ::testing::internal::GetCapturedStderr();
    // One success and two failures: refused calls are logged too, with their file and result.
    // Match 1 is therefore the second call, the one for bad.jpg.
    ASSERT_EQ(device.Count(DeviceCall::CreateTextureFromFile), 3u);
    EXPECT_EQ(device.Find(DeviceCall::CreateTextureFromFile, 1)->text, bad);
    EXPECT_EQ(device.Find(DeviceCall::CreateTextureFromFile, 1)->result, E_FAIL);
    // The copies in the loop are gone by now, so this drops the last reference and the live count
    // returns to zero.
    pTexture.reset();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST(RecordingDeviceTest, FontRecordsWhatItDrawsIntoTheDeviceLog)
{
    RecordingDevice device;
    FontDescription description;
    description.nHeight = 20;
    // snprintf cuts a name that is too long for the fixed array and still ends it with a zero.
    std::snprintf(description.szFaceName, sizeof description.szFaceName, "TimesRoman");
    std::unique_ptr<TextFont> pFont;
    ASSERT_EQ(device.CreateTextFont(description, &pFont), S_OK);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(device.Find(DeviceCall::CreateTextFont)->text, "TimesRoman");

    device.ClearLog();
    pFont->Begin();
    // The return value is a height. Here 20 is both the font's nHeight and the height of the
    // rectangle, 40 - 20.
    EXPECT_EQ(pFont->DrawText("New Game", TextRect{10, 20, 300, 40}, 0xFFFFFF00u), 20);
    pFont->DrawText("Help", TextRect{}, 0xFFFFFFFFu);
    pFont->End();
    ASSERT_EQ(device.Records().size(), 4u);
    EXPECT_EQ(device.Records()[0].call, DeviceCall::FontBegin);
    // Find without an index gives the first match, so this is the record of "New Game" and not of
    // "Help".
    const DeviceRecord* pText = device.Find(DeviceCall::FontDrawText);
    EXPECT_EQ(pText->text, "New Game");
    EXPECT_EQ(pText->rect.nLeft, 10);
    EXPECT_EQ(pText->rect.nBottom, 40);
    EXPECT_EQ(pText->nColour, 0xFFFFFF00u);
    EXPECT_EQ(device.Records()[3].call, DeviceCall::FontEnd);
    EXPECT_EQ(device.DrawnTexts(), (std::vector<std::string>{"New Game", "Help"}));
}

// Each switch makes its call return E_FAIL and hand back no object. The refused call still enters
// the log with its result, so a test can see that it was tried.
TEST(RecordingDeviceTest, SwitchesMakeCallsFail)
{
    RecordingDevice device;
    device.SetFontCreationFails(true);
    device.SetBeginSceneFails(true);
    device.SetVertexBufferCreationFails(true);
    std::unique_ptr<TextFont> pFont;
    EXPECT_EQ(device.CreateTextFont(FontDescription{}, &pFont), E_FAIL);
    EXPECT_EQ(pFont, nullptr);
    EXPECT_EQ(device.BeginScene(), E_FAIL);
    VertexBufferRef pBuffer;
    EXPECT_EQ(device.CreateVertexBuffer(96, kVertexFormatMesh, &pBuffer), E_FAIL);
    EXPECT_EQ(pBuffer, nullptr);
    EXPECT_EQ(device.Find(DeviceCall::BeginScene)->result, E_FAIL);
}

TEST(RecordingDeviceTest, RecordingOffStillMakesObjectsButLogsNothing)
{
    RecordingDevice device;
    // Turns off only the log. Buffers are still created, can be locked and count as live.
    device.SetRecording(false);
    VertexBufferRef pBuffer;
    ASSERT_EQ(device.CreateVertexBuffer(96, kVertexFormatMesh, &pBuffer), S_OK);
    uint8_t* p = nullptr;
    ASSERT_EQ(pBuffer->Lock(0, 0, &p, 0), S_OK);
    pBuffer->Unlock();
    device.SetTransform(TransformType::World, Matrix4::Identity());
    device.DrawTriangleList(0, 1);
    EXPECT_TRUE(device.Records().empty());
    EXPECT_EQ(device.LiveVertexBuffers(), 1);
    device.SetRecording(true);
    device.DrawTriangleList(0, 1);
    // Only the draw made after recording came back is there; the earlier calls are dropped, not
    // held back for later.
    EXPECT_EQ(device.Records().size(), 1u);
}

// The block destroys the device while the buffer and font live on. Neither may depend on the
// device afterwards: the buffer must still lock and unlock, and the font must still return a
// height although its log is gone.
TEST(RecordingDeviceTest, ObjectsMayOutliveTheirDevice)
{
    VertexBufferRef pBuffer;
    std::unique_ptr<TextFont> pFont;
    {
        RecordingDevice device;
        device.CreateVertexBuffer(32, kVertexFormatMesh, &pBuffer);
        device.CreateTextFont(FontDescription{}, &pFont);
    }
    uint8_t* p = nullptr;
    EXPECT_EQ(pBuffer->Lock(0, 0, &p, 0), S_OK);
    EXPECT_EQ(pBuffer->Unlock(), S_OK);
    EXPECT_GT(pFont->DrawText("still here", TextRect{}, 0), 0);
}

}  // namespace
