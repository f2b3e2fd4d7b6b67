/*
 * Keeps a player's piece ids in 40 slots and moves the table's shared pieces to match. A deal or a
 * take goes through PutInLowestEmptySlot, which stores the id and places the piece at once;
 * SetSlot and ClearSlots change ids alone, and the pieces follow at the next PlaceAll, which Draw
 * calls before drawing them. After construction the slots change under m_Mutex, which the private
 * slot helpers expect to be held already. Pieces are reached through g_pTable, so the table must
 * be set by then.
 */
#include "game/PlayerBoard.h"

#include <cassert>
#include <cstdio>
#include <numbers>

#include "core/DataFiles.h"
#include "core/GuardedCopy.h"
#include "core/TableGeometry.h"

namespace {
constexpr float kPieceAngleX = 3.2415926f;  // pi + 0.1: standing, leaning back a little
constexpr float kMarkerAngleX = 0.1f;
// A raised piece stands this far above its slot, and a little nearer the player: about half a
// piece sticks out over its row, which the default camera shows plainly.
const Vector3 kRaise = {0.0f, 2.5f, -1.0f};
// The piece the hand points at rises a whole row, clear of the hand's fingers (which cover the
// slot they point at), and stands in front of the row above.
const Vector3 kPointedRaise = {0.0f, 6.0f, -1.5f};

bool IsSlot(int32_t nSlot)
{
    return nSlot >= 0 && nSlot < kSlotCount;
}
}  // namespace

PlayerBoard::PlayerBoard()
{
    // The member's own initialiser leaves zeros, and 0 is a real piece id, so the slots must be
    // filled with -1.
    m_pnSlots.fill(kNoPiece);
}

PlayerBoard::PlayerBoard(Device* pDevice, int32_t nIndex)
{
    assert(nIndex >= 0 && nIndex < 4);
    m_dwCreateFlags = kCreateWaiting;
    m_bComputer = nIndex == 0 ? 0 : 1;
    // TurnAngle reads m_nIndex, so the index is set before the model is turned.
    m_nIndex = nIndex;
    m_BoardModel.SetAngleY(TurnAngle());
    m_BoardModel.LoadAse(pDevice, DataFiles::kBoardMesh, "");
    m_BoardModel.MoveY(static_cast<float>(-TableGeometry::kBoardDrop));
    ClearSlots();
    m_bActing = 0;
    m_bMustPutDown = 0;
    m_bOrdering = 0;
    m_Marker.LoadAse(pDevice, DataFiles::kMarkerMesh, "");
    m_nHoverSlot = -1;
    m_bWon = 0;
    SetLevel(m_bComputer ? GetComputerLevel() : ComputerLevel::Classic);
}

PlayerBoard::PlayerBoard(const PlayerBoard& other)
{
    CopyConstructGuarded(*this, other);
}

PlayerBoard& PlayerBoard::operator=(const PlayerBoard& other)
{
    return AssignGuarded(*this, other);
}

// Everything but the mutex is copied, so a new member needs its line here.
void PlayerBoard::CopyFrom(const PlayerBoard& other)
{
    m_BoardModel = other.m_BoardModel;
    m_pnSlots = other.m_pnSlots;
    m_bComputer = other.m_bComputer;
    m_dwCreateFlags = other.m_dwCreateFlags;
    m_nIndex = other.m_nIndex;
    m_bActing = other.m_bActing;
    m_bMustPutDown = other.m_bMustPutDown;
    m_bOrdering = other.m_bOrdering;
    m_bRunning = other.m_bRunning;
    m_nHoverSlot = other.m_nHoverSlot;
    m_Marker = other.m_Marker;
    m_bWon = other.m_bWon;
    m_TurnStart = other.m_TurnStart;
    m_nLevel = other.m_nLevel;
    m_nRaisedPiece = other.m_nRaisedPiece;
}

float PlayerBoard::TurnAngle() const
{
    return static_cast<float>(m_nIndex * std::numbers::pi / 2.0);
}

// Slot 27 is column 7 of row 1. The result is the same for every board; the turn by TurnAngle in
// PlacePiece carries the piece to the player's own side.
Vector3 PlayerBoard::SlotPosition(int32_t nSlot)
{
    const int32_t c = nSlot % TableGeometry::kSlotsPerRow;
    const int32_t r = nSlot / TableGeometry::kSlotsPerRow;
    return {static_cast<float>(TableGeometry::SlotCentreX(c)),
            static_cast<float>(TableGeometry::SlotCentreY(r)),
            static_cast<float>(TableGeometry::SlotCentreZ(r))};
}

// Row 0 gives height 102 and depth -52, row 1 gives 107.8 and -50.4: each row is 5.8 higher and
// 1.6 farther from the player.
Vector3 PlayerBoard::MarkerPosition(int32_t nSlot)
{
    const int32_t c = nSlot % TableGeometry::kSlotsPerRow;
    const int32_t r = nSlot / TableGeometry::kSlotsPerRow;
    return {static_cast<float>(TableGeometry::SlotCentreX(c)),
            static_cast<float>(5.0 * r + 2.5 + 99.5 + 0.8 * r), static_cast<float>(1.6 * r - 52.0)};
}

void PlayerBoard::ClearSlots()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_pnSlots.fill(kNoPiece);
}

int32_t PlayerBoard::CountPieces() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    int32_t nCount = 0;
    for (int32_t nId : m_pnSlots) {
        nCount += nId != kNoPiece ? 1 : 0;
    }
    return nCount;
}

int32_t PlayerBoard::GetSlot(int32_t nSlot) const
{
    assert(IsSlot(nSlot));
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return m_pnSlots[nSlot];
}

void PlayerBoard::SetSlot(int32_t nSlot, int32_t nId)
{
    assert(IsSlot(nSlot));
    assert(nId == kNoPiece || IsPieceId(nId));
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_pnSlots[nSlot] = nId;
}

void PlayerBoard::PlacePiece(int32_t nId, int32_t nSlot)
{
    assert(g_pTable != nullptr && IsPieceId(nId) && IsSlot(nSlot));
    Piece& piece = g_pTable->GetPiece(nId);
    Vector3 vAt = SlotPosition(nSlot);
    // The hover goes by slot and the raise by id, so a raised piece stays raised when it changes
    // slot. The hover is tested first: a raised piece under the hand rises 6.0, not 8.5. A -1 in
    // either matches nothing, since nSlot and nId are both valid here.
    if (nSlot == m_nHoverSlot.Load()) {
        vAt = vAt + kPointedRaise;
    } else if (nId == m_nRaisedPiece.Load()) {
        vAt = vAt + kRaise;
    }
    piece.SetPosition(vAt);
    piece.SetAngleX(kPieceAngleX);
    piece.SetAngleY(TurnAngle());
    piece.SetSpin(0.0f);
}

void PlayerBoard::PlaceAll()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (m_pnSlots[s] != kNoPiece) {
            PlacePiece(m_pnSlots[s], s);
        }
    }
}

void PlayerBoard::PlaceMarker()
{
    const int32_t nSlot = m_nHoverSlot;
    assert(IsSlot(nSlot));
    m_Marker.SetPosition(MarkerPosition(nSlot));
    m_Marker.SetAngleX(kMarkerAngleX);
    m_Marker.SetAngleY(TurnAngle());
}

int32_t PlayerBoard::LowestEmptySlot() const
{
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (m_pnSlots[s] == kNoPiece) {
            return s;
        }
    }
    return -1;
}

// Needs the lock held across search and store, or two threads could pick the same slot. Gaps fill
// first: with 0, 1 and 3 occupied the piece goes to 2.
void PlayerBoard::PutInLowestEmptySlot(int32_t nId)
{
    const int32_t nSlot = LowestEmptySlot();
    assert(nSlot >= 0);  // a board never holds more than 15 pieces
    if (nSlot < 0) {
        return;
    }
    m_pnSlots[nSlot] = nId;
    PlacePiece(nId, nSlot);
}

void PlayerBoard::AddBatch(const PieceBatch& batch)
{
    // One lock for the whole batch, so drawing sees the stack arrive complete. On an empty board a
    // batch of eight fills slots 0..7.
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (int32_t i = 0; i < batch.nCount; ++i) {
        PutInLowestEmptySlot(batch.anIds[i]);
    }
}

void PlayerBoard::AddTaken(int32_t nId)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // The take has already been counted off, so a count of 0 means this piece was the last: it
    // goes into no slot, and clearing m_bRunning stops the turn loop.
    if (!IsPieceId(nId) || g_pTable->m_nRemaining <= 0) {
        m_bRunning = 0;
        return;
    }
    PutInLowestEmptySlot(nId);
    std::printf("User %d: %d\n", m_nIndex, nId);
    std::fflush(stdout);
}

void PlayerBoard::SetCreateFlags(uint32_t nFlags)
{
    m_dwCreateFlags = nFlags;
    // A thread that runs at once belongs to the starting player, who was dealt 15 pieces and so
    // must put one down before taking.
    if (nFlags == 0) {
        m_bMustPutDown = 1;
    }
}

void PlayerBoard::SetTurnFlags(int32_t nActing, int32_t nMustPutDown)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_bActing = nActing;
    m_bMustPutDown = nMustPutDown;
}

void PlayerBoard::SetActing(int32_t nActing)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_bActing = nActing;
}

void PlayerBoard::SetMustPutDown(int32_t nMustPutDown)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_bMustPutDown = nMustPutDown;
}

PlayerBoard::TurnFlags PlayerBoard::GetTurnFlags() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return {m_bActing, m_bMustPutDown};
}

bool PlayerBoard::IsWaitingForTake() const
{
    const TurnFlags flags = GetTurnFlags();
    return flags.nActing == 1 && flags.nMustPutDown == 0;
}

bool PlayerBoard::IsWaitingForPutDown() const
{
    const TurnFlags flags = GetTurnFlags();
    return flags.nActing == 1 && flags.nMustPutDown == 1;
}

Status PlayerBoard::Draw(Device* pDevice)
{
    // Held to the end, so the slots cannot change between placing the pieces and drawing them.
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_BoardModel.ApplyWorldTransform(pDevice);
    m_BoardModel.DrawMesh(pDevice);
    PlaceAll();
    // While the board is being ordered only the rack is drawn, without pieces or marker.
    if (m_bOrdering) {
        return S_OK;
    }
    for (int32_t nId : m_pnSlots) {
        if (nId != kNoPiece) {
            Piece& piece = g_pTable->GetPiece(nId);
            piece.ApplyWorldTransform(pDevice);
            piece.DrawMesh(pDevice);
        }
    }
    if (IsSlot(m_nHoverSlot)) {
        PlaceMarker();
        m_Marker.ApplyWorldTransform(pDevice);
        // The marker's colours multiply what is already drawn behind it.
        pDevice->SetRenderState(RenderState::AlphaBlendEnable, 1);
        // With a destination factor of zero the result is source times destination: a marker
        // colour of 0.5 over 0.8 leaves 0.4, and white changes nothing.
        pDevice->SetRenderState(RenderState::SourceBlend,
                                static_cast<uint32_t>(BlendFactor::DestinationColour));
        pDevice->SetRenderState(RenderState::DestinationBlend, static_cast<uint32_t>(BlendFactor::Zero));
        m_Marker.DrawMesh(pDevice);
        // Switched off again, or whatever is drawn next would be blended too; the two factors stay
        // set.
        pDevice->SetRenderState(RenderState::AlphaBlendEnable, 0);
    }
    return S_OK;
}
