/*
 * Takes a computer's put-down off its board and records it, all under the board's lock. Strong
 * picks its piece first and then lays out the rest; Classic orders first, since the order decides
 * which piece goes.
 */
#include "game/ComputerPutDown.h"

#include <mutex>
#include <vector>

#include "game/BoardEvaluator.h"
#include "game/PlayerBoard.h"
#include "game/PutDownRecord.h"

namespace {
int32_t StrongPutDown(PlayerBoard& board, const PutDownRecord& record)
{
    std::vector<int32_t> anIds;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (board.GetSlot(s) != kNoPiece) {
            anIds.push_back(board.GetSlot(s));
        }
    }
    int32_t nPutDown = kNoPiece;
    if (static_cast<int32_t>(anIds.size()) == kTurnPieces) {
        nPutDown = BoardEvaluator::ChoosePutDown(anIds, record.AllIds());
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (board.GetSlot(s) == nPutDown) {
                board.SetSlot(s, kNoPiece);
            }
        }
        // ArrangeForWin lays out exactly the ids it gets, so the piece put down must leave the
        // list too: 15 become 14.
        std::erase(anIds, nPutDown);
    }
    if (const auto layout = BoardEvaluator::ArrangeForWin(anIds)) {
        board.Arrange(*layout);
    } else {
        board.Order();
    }
    return nPutDown;
}
}  // namespace

int32_t ComputerPutDown(PlayerBoard& board, PutDownRecord& record)
{
    std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
    int32_t nPutDown = kNoPiece;
    if (board.GetLevel() == ComputerLevel::Strong) {
        nPutDown = StrongPutDown(board, record);
    } else {
        board.Order();
        nPutDown = board.PutDownLast();
    }
    // Added only after the choice, which thus rests on earlier put-downs.
    record.Add(board.m_nIndex, nPutDown);
    return nPutDown;
}
