// The players in view: a name plate over every rack, lit while its player acts, and the news of
// the computers' put-downs just above the status line, so a turn of theirs can be followed.
#include "app/GameApp.h"

#include "app/OverlayCanvas.h"
#include "app/OverlayStyle.h"
#include "core/Matrix4.h"

namespace {
// Over the middle of a computer's rack, in the board's own frame; the human's plate hangs from the
// front of the rack's left end, where it hides no piece and no other board.
const Vector3 kPlatePoint{0.0f, 118.0f, -47.0f};
const Vector3 kHumanPlatePoint{-26.0f, 100.5f, -56.0f};
constexpr int32_t kPlateCharWidth = 11;  // about one letter of the overlay's font
constexpr int32_t kPlateMargin = 6;
constexpr int32_t kPlateHeight = 24;
constexpr uint32_t kPlateLit = 0xFFFFE040;
constexpr uint32_t kPlateIdle = 0xFFB0B0B0;
constexpr uint32_t kPlateLitPanel = 0xE0303000;
constexpr uint32_t kNewsColour = 0xFFFFE040;
constexpr int32_t kNewsLeft = 10;
constexpr int32_t kLineHeight = 25;
}  // namespace

void GameApp::FollowPutDownNews(int32_t nPutDowns)
{
    if (nPutDowns == 0) {
        return;
    }
    const int32_t nPlayer = m_TableWatch.LastPutDown();
    const std::vector<int32_t> anIds = nPlayer > 0 ? m_Table.m_PutDowns.Ids(nPlayer) : std::vector<int32_t>();
    // The human's own put-down needs no news: the turn goes on to the computers.
    m_sNews = anIds.empty() ? std::string() : PutDownNews(nPlayer, anIds.back());
}

bool GameApp::IsActing(int32_t nPlayer) const
{
    const PlayerBoard::TurnFlags flags = m_pBoards[nPlayer].GetTurnFlags();
    return flags.nActing != 0 || (nPlayer == m_nHuman && m_bTakePending);
}

void GameApp::DrawNamePlates(OverlayCanvas& canvas)
{
    if (m_nWinner.Load() != -1 || m_bLoading || m_bGameOver) {
        return;
    }
    for (int32_t p = 0; p < m_nPlayers; ++p) {
        const bool bHuman = p == m_nHuman;
        const Vector3 vWorld = TransformPoint(bHuman ? kHumanPlatePoint : kPlatePoint,
                                              Matrix4::RotationY(m_pBoards[p].TurnAngle()));
        const Vector3 vView = TransformPoint(vWorld, m_View);
        if (vView.z <= 1.0f) {
            continue;  // behind the eye
        }
        const Vector3 vClip = TransformPoint(vView, m_Projection);
        const std::string sName = bHuman ? std::string("You") : "Computer " + std::to_string(p);
        const int32_t nWidth = static_cast<int32_t>(sName.size()) * kPlateCharWidth + 2 * kPlateMargin;
        const int32_t nCentreX = canvas.Unscaled(
            static_cast<int32_t>((vClip.x + 1.0f) * 0.5f * static_cast<float>(m_nBackBufferWidth)));
        const int32_t nTopY = canvas.Unscaled(
            static_cast<int32_t>((1.0f - vClip.y) * 0.5f * static_cast<float>(m_nBackBufferHeight)));
        const int32_t nLeft = std::clamp(nCentreX - nWidth / 2, 0, std::max(0, canvas.Width() - nWidth));
        // Above the status line and its news, wherever the camera has turned the rack.
        const int32_t nLowest = std::max(0, canvas.Height() - 2 * kLineHeight - kPlateHeight - kPlateMargin);
        const int32_t nTop = std::clamp(bHuman ? nTopY : nTopY - kPlateHeight, 0, nLowest);
        const bool bLit = IsActing(p);
        canvas.Panel(TextRect{nLeft, nTop, nLeft + nWidth, nTop + kPlateHeight},
                     bLit ? kPlateLitPanel : overlay::kPanel);
        canvas.Text(sName.c_str(), nLeft + kPlateMargin, nTop + 2, bLit ? kPlateLit : kPlateIdle);
    }
}

// One line on the status line's panel, above it.
void GameApp::DrawPutDownNews(OverlayCanvas& canvas, int32_t nStatusTop)
{
    if (m_sNews.empty()) {
        return;
    }
    const int32_t nTop = nStatusTop - kLineHeight;
    canvas.Panel(TextRect{0, nTop, canvas.Width(), nStatusTop}, overlay::kPanel);
    canvas.Text(m_sNews.c_str(), kNewsLeft, nTop + 5, kNewsColour);
}
