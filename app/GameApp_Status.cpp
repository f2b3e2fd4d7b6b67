#include "app/GameApp.h"

#include "app/OverlayStyle.h"
#include "core/Clock.h"
#include "platform/Platform.h"

namespace {
constexpr int32_t kStatusLineHeight = 25;  // one line of text on the panel
constexpr int32_t kStatusTextInset = 5;    // from the panel's top to the first line
constexpr int32_t kStatusLeft = 10;
constexpr int32_t kStockWidth = 120;    // room for "Stock: 105" before the right margin
constexpr int32_t kOneLineWidth = 640;  // narrower back buffers put the stock on a second line
constexpr uint32_t kStatusColour = 0xFFF0F0F0;
}  // namespace

void GameApp::FollowTableStep()
{
    const TableWatch::Changes changes = m_TableWatch.Update(m_Table, m_nPlayers);
    if (changes.nTakes > 0) {
        PlaySound(m_pTakeSound);
    }
    if (changes.nPutDowns > 0) {
        PlaySound(m_pPutDownSound);
    }
    FollowPutDownNews(changes.nPutDowns);
}

StatusState GameApp::GatherStatus() const
{
    StatusState state;
    state.bLoading = m_bLoading != 0;
    state.nPlayers = m_nPlayers;
    state.nWinner = m_nWinner.Load();
    if (state.nWinner == -1 && m_bHumanWinPending) {
        state.nWinner = m_nHuman;
    }
    state.nRemaining = m_Table.m_nRemaining.Load();
    state.nLastPutDown = m_TableWatch.LastPutDownNow(m_Table, m_nPlayers);
    state.bTakePending = m_bTakePending;
    state.nHandPiece = m_Hand.m_nPiece;
    if (!HasGame()) {
        return state;
    }
    const PlayerBoard::TurnFlags flags = m_pBoards[m_nHuman].GetTurnFlags();
    state.bHumanActing = flags.nActing != 0;
    state.bHumanMustPutDown = flags.nMustPutDown != 0;
    // The game's own end without a winner: the human is due to take from an empty stock, which
    // never comes, so no thread moves again.
    state.bStockOut = state.nRemaining == 0 && state.bHumanActing && !state.bHumanMustPutDown &&
                      !state.bTakePending && !state.bLoading && state.nWinner == -1;
    return state;
}

void GameApp::DrawStatusLine(OverlayCanvas& canvas)
{
    const StatusState state = GatherStatus();
    StatusText text = MakeStatusText(state);
    if (const std::string* pNotice = m_Notice.Current(state, SteadyMilliseconds())) {
        text.sLeft = *pNotice;
    } else if (IsHintShown(state)) {
        text.sLeft = m_sHint;
    }
    if (text.sLeft != m_sAnnouncedStatus) {
        m_sAnnouncedStatus = text.sLeft;
        GetPlatform().AnnounceStatus(m_sAnnouncedStatus);
    }
    const int32_t nWidth = canvas.Width();
    const int32_t nHeight = canvas.Height();
    const bool bOneLine = nWidth >= kOneLineWidth;
    const int32_t nLines = bOneLine ? 1 : 2;
    const int32_t nTop = nHeight - nLines * kStatusLineHeight - kStatusTextInset;
    DrawPutDownNews(canvas, nTop);
    canvas.Panel(TextRect{0, nTop, nWidth, nHeight}, overlay::kPanel);
    const int32_t nTextTop = nTop + kStatusTextInset;
    canvas.Text(text.sLeft.c_str(), kStatusLeft, nTextTop, kStatusColour);
    if (bOneLine) {
        const int32_t nStockLeft = nWidth - overlay::kRightMargin - kStockWidth;
        canvas.Text(text.sRight.c_str(), nStockLeft, nTextTop, kStatusColour);
    } else {
        canvas.Text(text.sRight.c_str(), kStatusLeft, nTextTop + kStatusLineHeight, kStatusColour);
    }
}
