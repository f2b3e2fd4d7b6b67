#include "game/Dealing.h"

#include <cassert>
#include <mutex>
#include <utility>

#include "core/GameSleep.h"
#include "game/GameTable.h"
#include "game/Pace.h"

namespace {
constexpr int32_t kStepMilliseconds = 50;
constexpr int32_t kPauseMilliseconds = 200;
constexpr float kStep = 0.5f;
constexpr float kFaceUp = -1.5707964f;
}  // namespace

int32_t DealValue(int32_t nId)
{
    return IsJoker(nId) ? 0 : PieceValue(nId);
}

int32_t DealThread(GameTable* pTable, std::stop_token stop)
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

    // Phase 1: in from above, diagonally down to stack 0.
    turnedUp.SetX(-14.5f);
    turnedUp.SetY(115.75f);
    turnedUp.SetAngleX(kFaceUp);
    while (turnedUp.GetPosition().x != -24.5f) {
        turnedUp.MoveX(-kStep);
        turnedUp.MoveY(-kStep);
        if (!GameSleep(stop, DealingPause(kStepMilliseconds))) {
            return 0;
        }
    }
    if (!GameSleep(stop, DealingPause(kPauseMilliseconds))) {
        return 0;
    }
    // Phase 2: along the stacks to stack V.
    for (int32_t i = 0; i < 7 * nValue; ++i) {
        turnedUp.MoveX(kStep);
        if (!GameSleep(stop, DealingPause(kStepMilliseconds))) {
            return 0;
        }
    }
    // Phase 3: dealing starts at the stack after V.
    int32_t nTop = kNoPiece;
    {
        std::lock_guard<std::mutex> lock(pTable->GetMutex());
        pTable->m_nDealStart = kStackHeight * nValue;
        pTable->m_nNextTake = (kStackHeight * nValue + kStackHeight) % kStockEntries;
        nTop = pTable->m_anOrder[kStackHeight * nValue];
    }
    assert(IsPieceId(nTop));
    Piece& top = pTable->GetPiece(nTop);
    // Phase 4: lift stack V's top; phase 5: slide it onto stack V + 1.
    top.MoveY(kStep);
    if (!GameSleep(stop, DealingPause(kStepMilliseconds))) {
        return 0;
    }
    for (int32_t i = 0; i < kStackHeight; ++i) {
        top.MoveX(kStep);
        if (!GameSleep(stop, DealingPause(kStepMilliseconds))) {
            return 0;
        }
    }
    // Phase 6: the turned-up piece settles on stack V.
    for (int32_t i = 0; i < 3; ++i) {
        turnedUp.MoveY(-kStep);
        if (!GameSleep(stop, DealingPause(kStepMilliseconds))) {
            return 0;
        }
    }
    // Phase 7: the turned-up piece joins stack V; its old top becomes the extra piece.
    {
        std::lock_guard<std::mutex> lock(pTable->GetMutex());
        std::swap(pTable->m_anOrder[kStackHeight * nValue], pTable->m_anOrder[kExtraSlot]);
    }
    pTable->m_bDealt = 1;
    return 0;
}
