// The GL device's pictures of the game's own scenes, beside pictures of the same scenes stored
// under tests/picture/reference. The game runs headless on the recording device; its frame is
// replayed onto the GL device in an off-screen framebuffer of the game's size. With
// DORIM_WRITE_PICTURES=1 the pictures are written as the new references instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/Clock.h"
#include "core/Random.h"
#include "tests/app/GameDriver.h"
#include "tests/picture/FrameReplay.h"
#include "tests/picture/PictureFile.h"
#include "tests/support/HeadlessGlContext.h"

namespace {
using namespace ScanCode;

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 580;
// Rasterisation may move an edge pixel; a changed colour anywhere else is a changed picture.
constexpr int32_t kChannelTolerance = 8;
constexpr size_t kPixelsAllowedOver = kWidth * kHeight / 500;

std::string ReferencePath(const std::string& sScene)
{
    const char* szSource = std::getenv("DORIM_SOURCE_DIR");
    const std::string sThisFile = __FILE__;  // the build names sources by their full path
    const std::string sFolder = szSource != nullptr ? std::string(szSource) + "/tests/picture"
                                                    : sThisFile.substr(0, sThisFile.rfind('/'));
    return sFolder + "/reference/" + sScene + ".png";
}

bool WritingReferences()
{
    const char* szWrite = std::getenv("DORIM_WRITE_PICTURES");
    return szWrite != nullptr && std::string(szWrite) == "1";
}

size_t CountRecords(const std::vector<DeviceRecord>& aRecords, size_t nFrom,
                    const std::function<bool(const DeviceRecord&)>& pred)
{
    size_t n = 0;
    for (size_t i = nFrom; i < aRecords.size(); ++i) {
        n += pred(aRecords[i]) ? 1 : 0;
    }
    return n;
}

class ScenePicture : public testing::Test {
protected:
    void SetUp() override
    {
        const char* szData = std::getenv("DORIM_DATA_DIR");
        ASSERT_NE(szData, nullptr) << "DORIM_DATA_DIR is not set";
        ASSERT_EQ(chdir(szData), 0) << szData;  // the game opens its files by bare name
        std::string sWhy;
        m_pContext = HeadlessGlContext::Shared(kWidth, kHeight, &sWhy);
        if (m_pContext == nullptr) {
            GTEST_SKIP() << "no OpenGL context: " << sWhy;
        }
        ASSERT_EQ(GlDevice::Create(&m_pDevice), S_OK);
        m_pDevice->SetBackBufferSize(kWidth, kHeight);
        // The deal draws with the clock's milliseconds and the game's generator: a counting clock
        // and the generator as a new process has it deal the same pieces every run, also when the
        // tests run one after the other in one process (as in the browser).
        SetRandomStateForTests(1);
        SetClockForTests(
            [nTick = std::make_shared<std::atomic<int32_t>>(0)] { return (++*nTick * 37) % 1000; });
    }
    void TearDown() override { SetClockForTests({}); }

    // Runs one more frame of the game and returns the GL device's picture of it; the frame's
    // records are left in the game's log from *pnFrameStart on.
    Picture Capture(GameDriver& game, size_t* pnFrameStart)
    {
        *pnFrameStart = game.Device().Records().size();
        game.Frame();
        FrameReplay replay(m_pDevice.get());
        std::string sWhy;
        EXPECT_TRUE(replay.Play(game.Device().Records(), *pnFrameStart, &sWhy)) << sWhy;
        EXPECT_TRUE(m_pDevice->RenderFrame(true));
        m_pContext->Finish();
        Picture picture;
        picture.nWidth = kWidth;
        picture.nHeight = kHeight;
        EXPECT_EQ(m_pDevice->ReadPixels(0, 0, kWidth, kHeight, &picture.aArgb), S_OK);
        return picture;
    }

    void ExpectLikeReference(const std::string& sScene, const Picture& picture)
    {
        const std::string sPath = ReferencePath(sScene);
        if (WritingReferences()) {
            ASSERT_TRUE(WritePng(sPath, picture)) << sPath;
            return;
        }
        Picture reference;
        ASSERT_TRUE(ReadPng(sPath, &reference)) << "no reference picture " << sPath;
        const PictureDifference difference = Compare(picture, reference, kChannelTolerance);
        if (difference.nPixelsOver > kPixelsAllowedOver) {
            const std::string sActual = testing::TempDir() + "dorim-" + sScene + "-actual.png";
            WritePng(sActual, picture);
            ADD_FAILURE() << sScene << ": " << difference.nPixelsOver << " pixels differ by more than "
                          << kChannelTolerance << " (largest " << difference.nLargest
                          << "); drawn: " << sActual;
        }
    }

    HeadlessGlContext* m_pContext = nullptr;
    std::unique_ptr<GlDevice> m_pDevice;
};

TEST_F(ScenePicture, StartViewWithTheDealtBoards)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    size_t nStart = 0;
    const Picture picture = Capture(game, &nStart);
    // The frame really is the table: the pieces, boards and hand are all drawn; the pieces in a row
    // on a board are drawn together.
    const size_t nDraws = CountRecords(game.Device().Records(), nStart, [](const DeviceRecord& r) {
        return r.call == DeviceCall::DrawTriangleList;
    });
    EXPECT_GT(nDraws, 100u);
    EXPECT_LT(m_pDevice->GetDrawCallsLastFrame() * 5u, nDraws);
    ExpectLikeReference("start-view", picture);
}

TEST_F(ScenePicture, TurnedCamera)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.Input().Press(C);
    game.Input().Move(300, -120);  // yaw to its limit, pitch down a little
    game.Frame();
    size_t nStart = 0;
    const Picture picture = Capture(game, &nStart);
    game.Input().Release(C);
    EXPECT_NE(game.App().m_fCameraYaw, 0.0f);
    ExpectLikeReference("turned-camera", picture);
}

TEST_F(ScenePicture, MarkerMultipliesWhatLiesBehindIt)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.PointAt(2);
    size_t nStart = 0;
    const Picture picture = Capture(game, &nStart);
    EXPECT_EQ(CountRecords(game.Device().Records(), nStart,
                           [](const DeviceRecord& r) {
                               return r.call == DeviceCall::SetRenderState &&
                                      r.renderState == RenderState::SourceBlend &&
                                      r.nValue == static_cast<uint32_t>(BlendFactor::DestinationColour);
                           }),
              1u);
    ExpectLikeReference("marker", picture);
}

}  // namespace
