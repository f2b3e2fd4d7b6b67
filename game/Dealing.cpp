#include "game/Dealing.h"

#include <cassert>
#include <mutex>
#include <utility>

#include "core/GameSleep.h"
#include "game/GameTable.h"
#include "game/Pace.h"

namespace {
// The animation moves a piece half a unit per step, a step every 50 ms.
constexpr int32_t kStepMilliseconds = 50;
constexpr int32_t kPauseMilliseconds = 200;  // over stack 0, before the slide along the stacks
constexpr float kStep = 0.5f;
constexpr float kFaceUp = -1.5707964f;
// The turned-up piece comes in from above and to the right of stack 0, diagonally down to it.
constexpr float kEntryX = -14.5f;
constexpr float kEntryY = 115.75f;
constexpr int32_t kEntrySteps = 20;  // from x -14.5 to -24.5, stack 0's place
constexpr int32_t kStepsPerStack = 7;
constexpr int32_t kSettleSteps = 3;  // the turned-up piece sinks onto its stack

// Moves the piece nSteps times by (fDx, fDy), pausing after each step; false when a stop came.
bool Slide(Piece& piece, int32_t nSteps, float fDx, float fDy, StopToken stop)
{
    for (int32_t i = 0; i < nSteps; ++i) {
        if (fDx != 0.0f) {
            piece.MoveX(fDx);
        }
        if (fDy != 0.0f) {
            piece.MoveY(fDy);
        }
        if (!GameSleep(stop, DealingPause(kStepMilliseconds))) {
            return false;
        }
    }
    return true;
}
}  // namespace

int32_t DealValue(int32_t nId)
{
    return IsJoker(nId) ? 0 : PieceValue(nId);
}

int32_t DealThread(GameTable* pTable, StopToken stop)
{
    int32_t nTurnedUp = kNoPiece;
    {
        std::lock_guard<std::mutex> lock(pTable->GetMutex());
        nTurnedUp = pTable->m_anOrder[kExtraSlot];
    }
    assert(IsPieceId(nTurnedUp));
    if (!IsPieceId(nTurnedUp)) {
        return 0;
    }
    const int32_t nValue = DealValue(nTurnedUp);
    Piece& turnedUp = pTable->GetPiece(nTurnedUp);

    // In from above, diagonally down to stack 0, a pause, then along the stacks to the stack its value picks
    // (a joker: stack 0).
    turnedUp.SetX(kEntryX);
    turnedUp.SetY(kEntryY);
    turnedUp.SetAngleX(kFaceUp);
    if (!Slide(turnedUp, kEntrySteps, -kStep, -kStep, stop) ||
        !GameSleep(stop, DealingPause(kPauseMilliseconds)) ||
        !Slide(turnedUp, kStepsPerStack * nValue, kStep, 0.0f, stop)) {
        return 0;
    }
    // Dealing starts at the stack after V.
    int32_t nTop = kNoPiece;
    {
        std::lock_guard<std::mutex> lock(pTable->GetMutex());
        pTable->m_nDealStart = kStackHeight * nValue;
        pTable->m_nNextTake = (kStackHeight * nValue + kStackHeight) % kStockEntries;
        nTop = pTable->m_anOrder[kStackHeight * nValue];
    }
    assert(IsPieceId(nTop));
    Piece& top = pTable->GetPiece(nTop);
    // That stack's top is lifted and slid onto the next stack; the turned-up piece settles in its place.
    if (!Slide(top, 1, 0.0f, kStep, stop) || !Slide(top, kStepsPerStack, kStep, 0.0f, stop) ||
        !Slide(turnedUp, kSettleSteps, 0.0f, -kStep, stop)) {
        return 0;
    }
    // The turned-up piece joins that stack; its old top becomes the extra piece.
    {
        std::lock_guard<std::mutex> lock(pTable->GetMutex());
        std::swap(pTable->m_anOrder[kStackHeight * nValue], pTable->m_anOrder[kExtraSlot]);
    }
    pTable->m_bDealt = 1;
    return 0;
}
