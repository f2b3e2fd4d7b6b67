#include <gtest/gtest.h>

#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;

// One frame with C held and the mouse moved by (dx, dy), the left button as given.
void CameraFrame(GameDriver& game, int32_t nDx, int32_t nDy, bool bLeft = false)
{
    game.Input().Press(C);
    game.Input().SetButtons(bLeft, false);
    game.Input().Move(nDx, nDy);
    game.Frame();
    game.Input().Release(C);
    game.Input().SetButtons(false, false);
}

void TypeWord(GameDriver& game, const std::string& word)
{
    for (char c : word) {
        game.Input().Press(ScanCodeOfLetter(c));
        game.Frame();
        game.Input().Release(ScanCodeOfLetter(c));
        game.Frame();
    }
}
}  // namespace

TEST(GameAppCamera, PitchAndYawStayWithinTheirLimits)
{
    struct Case {
        int32_t nDx;
        int32_t nDy;
        float fPitch;
        float fYaw;
    };
    const Case cases[] = {
        {0, -3000, -1.57f, 0.0f},  // exactly the float -1.57, not below
        {0, 3000, 0.0f, 0.0f},      {0, -75, -0.25f - 0.05f, 0.0f}, {3000, 0, -0.25f, 0.35f},
        {-3000, 0, -0.25f, -0.35f}, {150, 0, -0.25f, 0.1f},
    };
    for (const Case& c : cases) {
        GameDriver game;
        CameraFrame(game, c.nDx, c.nDy);
        const GameApp& app = game.App();
        EXPECT_FLOAT_EQ(app.m_fCameraPitch, c.fPitch) << c.nDx << "," << c.nDy;
        EXPECT_FLOAT_EQ(app.m_fCameraYaw, c.fYaw) << c.nDx << "," << c.nDy;
        EXPECT_NEAR(Length(app.m_Camera.GetEye() - app.m_Camera.GetLookAt()), 110.0f, 1e-3f);
        EXPECT_EQ(app.m_Camera.m_vEyeOffset.z, -app.m_Camera.m_fDistance);
        EXPECT_EQ(app.m_Hand.GetPosition(), (Vector3{0.0f, 105.0f, -57.0f}));  // the hand stayed
    }
    GameDriver game;
    CameraFrame(game, 0, -3000);
    EXPECT_EQ(game.App().m_fCameraPitch, -1.57f);
    EXPECT_NEAR(game.App().m_Camera.GetEye().y - 101.0f, 110.0f, 1e-3f);  // almost straight above
}

TEST(GameAppCamera, ZoomStopsAtFiftyAndHasNoUpperLimit)
{
    GameDriver game;
    CameraFrame(game, 500, 70, true);  // dx is not used by the zoom
    const Camera& camera = game.App().m_Camera;
    EXPECT_FLOAT_EQ(camera.GetDistance(), 50.0f);
    EXPECT_FLOAT_EQ(Length(camera.GetEye() - camera.GetLookAt()), 50.0f);
    EXPECT_EQ(game.App().m_fCameraYaw, 0.0f);
    // Along the view direction: still in the plane x = 0, above the table's middle.
    EXPECT_EQ(camera.GetEye().x, 0.0f);
    EXPECT_GT(camera.GetEye().y, 101.0f);

    CameraFrame(game, 0, -1000, true);
    EXPECT_NEAR(game.App().m_Camera.GetDistance(), 1050.0f, 1e-2f);
}

TEST(GameAppCamera, FreeCameraWordTogglesAndPlaysTheSound)
{
    GameDriver game;
    GameApp& app = game.App();
    TypeWord(game, "zegulkaz");
    EXPECT_EQ(app.m_bFreeCamera, 1);
    EXPECT_EQ(game.Platform().Sound().nPlays, 1);
    EXPECT_EQ(game.Platform().Sound().nLastPlayFlags, kPlaySecondary);

    CameraFrame(game, 3000, 0);
    EXPECT_FLOAT_EQ(app.m_fCameraYaw, 2.0f);  // no limit

    // Other keys between the letters, a letter out of place and a repeated letter: still the word.
    TypeWord(game, "zxeqgzbulklaaz");
    EXPECT_EQ(app.m_bFreeCamera, 0);
    EXPECT_EQ(game.Platform().Sound().nPlays, 2);
    CameraFrame(game, 1, 0);
    EXPECT_FLOAT_EQ(app.m_fCameraYaw, 0.35f);  // clamped back the next time the mouse moves sideways
}

TEST(GameAppCamera, WordEntryTakesOneLetterAFrame)
{
    GameDriver game;
    GameApp& app = game.App();
    // z and e held together: z comes first in the word, so only z counts.
    game.Input().Press(Z);
    game.Input().Press(E);
    game.Frames(3);
    EXPECT_EQ(app.m_nTyped, 1);
    game.Input().Release(Z);
    game.Frame();
    EXPECT_EQ(app.m_nTyped, 2);
    game.Input().Release(E);
    TypeWord(game, "k");  // out of place: ignored, the count stays
    EXPECT_EQ(app.m_nTyped, 2);
    TypeWord(game, "gulkaz");
    EXPECT_EQ(app.m_bFreeCamera, 1);
    EXPECT_EQ(app.m_nTyped, 0);
}

TEST(GameAppCamera, HomeKeyFliesOnceAndRestoresTheStartPose)
{
    GameDriver game;
    CameraFrame(game, 200, -600);
    game.Input().Press(M);
    game.Frames(5);
    game.Input().Release(M);
    game.Frame();
    ASSERT_TRUE(game.FramesUntil([&] { return game.App().GetFlights().AllFinished(); }));
    EXPECT_EQ(game.App().m_nHomeKeyFrames, 0);
    std::lock_guard<std::mutex> lock(game.App().GetCameraMutex());
    EXPECT_EQ(game.App().m_fCameraPitch, -0.25f);
    EXPECT_EQ(game.App().m_fCameraYaw, 0.0f);
    EXPECT_NEAR(game.App().m_Camera.GetEye().y, 128.214f, 0.001f);
    EXPECT_EQ(game.App().GetFlights().GetCount(), 1u);  // one flight for one press
}

TEST(GameAppCamera, ReadFailuresReacquireAndKeepTheLastState)
{
    GameDriver game;
    GameApp& app = game.App();
    game.Input().Press(Escape);
    game.Frame();
    ASSERT_EQ(app.m_Input.escape, 1);
    const int32_t nAcquires = game.Input().nKeyboardAcquires;
    game.Input().bFailKeyboardRead = true;
    game.Input().Release(Escape);
    game.Frame();
    EXPECT_EQ(game.Input().nKeyboardAcquires, nAcquires + 1);
    EXPECT_EQ(app.m_Input.escape, 1);
    EXPECT_EQ(app.m_nEscFrames, 2);  // the frame ran with what the record held
    EXPECT_EQ(app.m_bMenu, 1);

    game.Input().bFailKeyboardRead = false;
    game.Input().bFailMouseRead = true;
    const int32_t nMouseAcquires = game.Input().nMouseAcquires;
    game.Frame();
    EXPECT_EQ(game.Input().nMouseAcquires, nMouseAcquires + 1);
}

// A frame whose read fails (the window in the background) moves nothing with the last motion.
TEST(GameAppCamera, AFailedReadClearsTheMouseBlock)
{
    for (const bool bKeyboardFails : {false, true}) {
        SCOPED_TRACE(bKeyboardFails ? "keyboard read fails" : "mouse read fails");
        GameDriver game;
        GameApp& app = game.App();
        game.Input().mouse.nX = 40;
        game.Input().mouse.nY = -30;
        game.Input().mouse.aButtons[0] = 0x80;
        game.Frame();
        ASSERT_EQ(app.m_Input.mouseX, 40);
        const Vector3 vHand = app.m_Hand.GetPosition();
        game.Input().mouse.nX = 40;
        game.Input().mouse.nY = -30;
        (bKeyboardFails ? game.Input().bFailKeyboardRead : game.Input().bFailMouseRead) = true;
        game.Frames(3);
        EXPECT_EQ(app.m_Input.mouseX, 0);
        EXPECT_EQ(app.m_Input.mouseY, 0);
        EXPECT_EQ(app.m_Input.buttons[0], 0);
        EXPECT_EQ(app.m_Hand.GetPosition(), vHand);
    }
}
