#pragma once
// One player's rack: a board model at the player's side of the table, 40 slots of piece ids
// (two rows of 20, read as one sequence 0..39), the hover marker and the turn flags.
//
// Files by topic:
//   PlayerBoard.cpp         construction and copies, slots, placing the pieces, flags, drawing
//   PlayerBoard_Order.cpp   ordering into runs, sets and leftovers; the put-down of the last piece;
//                           a layout put on the board
//   PlayerBoard_Win.cpp     the win test on the board's own slots
//   PlayerBoard_Thread.cpp  starting the board's turn thread
#include <array>
#include <cstdint>
#include <mutex>

#include "core/Atomic.h"
#include "game/ComputerLevel.h"
#include "game/GameTable.h"
#include "game/TurnThreads.h"
#include "game/WinTest.h"
#include "models/RotatedModel.h"
#include "platform/Device.h"

constexpr uint32_t kCreateWaiting = 4;  // the turn thread begins by waiting for its wake
constexpr uint32_t kCreateAtOnce = 0;   // the starting player's thread runs at once

class PlayerBoard {
public:
    PlayerBoard();  // no meshes; used only to make an array that is then filled by copies
    // Board and marker models for player nIndex (0 = the human), slots empty.
    PlayerBoard(Device* pDevice, int32_t nIndex);
    // Copies models, slots and flags under both locks; each board keeps its own mutex.
    PlayerBoard(const PlayerBoard& other);
    PlayerBoard& operator=(const PlayerBoard& other);

    // Slot access. Each call locks the board; hold GetMutex() to make a sequence atomic.
    void ClearSlots();
    int32_t CountPieces() const;
    int32_t GetSlot(int32_t nSlot) const;      // id or -1; nSlot 0..39
    void SetSlot(int32_t nSlot, int32_t nId);  // id or -1
    void SetHoverSlot(int32_t nSlot) { m_nHoverSlot = nSlot; }
    // The piece that stands raised out of its slot, so the eye finds it (the human's hint); -1 none.
    void SetRaisedPiece(int32_t nId) { m_nRaisedPiece = nId; }
    int32_t GetRaisedPiece() const { return m_nRaisedPiece.Load(); }
    void PlacePiece(int32_t nId, int32_t nSlot);  // moves the table's piece to this board's slot
    void PlaceAll();
    void PlaceMarker();
    void AddBatch(const PieceBatch& batch);  // each id into the lowest empty slot
    // A computer's take: stops the turn loop (and keeps nothing) when there was no piece or the
    // take emptied the stock; otherwise keeps it and prints "User %d: %d\n".
    void AddTaken(int32_t nId);
    void SetCreateFlags(uint32_t nFlags);  // before the thread starts; 0 also sets m_bMustPutDown
    Status Draw(Device* pDevice);

    // Lays the board out as runs, then sets, then leftovers (one empty slot after each).
    void Order();
    // With exactly 15 pieces, empties the highest occupied slot; returns its id, else -1.
    int32_t PutDownLast();
    // Puts every piece where anSlots says (the same pieces, rearranged) and places them.
    void Arrange(const SlotLayout& anSlots);

    // 1 when every group reads as accepted runs and sets and at least one run was accepted.
    int32_t IsWinning() const;
    int32_t RunLength(int32_t nSlot) const;
    int32_t SetLength(int32_t nSlot) const;

    // m_bActing and m_bMustPutDown change under the board's lock, through these setters, and are
    // read as one pair under it, so the frame update never sees a half-changed pair (acting with
    // the put-down flag not yet set). Only SetCreateFlags and the copies write them without it,
    // before the board's turn thread starts.
    struct TurnFlags {
        int32_t nActing = 0;
        int32_t nMustPutDown = 0;
    };
    void SetTurnFlags(int32_t nActing, int32_t nMustPutDown);
    void SetActing(int32_t nActing);
    void SetMustPutDown(int32_t nMustPutDown);
    TurnFlags GetTurnFlags() const;
    // The human may take (T): acting and not having to put down.
    bool IsWaitingForTake() const;
    // The human may put down (R): acting and having to put down.
    bool IsWaitingForPutDown() const;

    // Starts this player's turn thread into the thread list (see TurnThreads.h).
    void StartThread();

    std::recursive_mutex& GetMutex() const { return m_Mutex; }

    // How this board's computer chooses its put-down; read by its turn thread at every put-down.
    ComputerLevel GetLevel() const { return static_cast<ComputerLevel>(m_nLevel.Load()); }
    void SetLevel(ComputerLevel level) { m_nLevel = static_cast<int32_t>(level); }

    // Slot positions in the board's own frame, before its quarter turns about the table's centre.
    static Vector3 SlotPosition(int32_t nSlot);
    static Vector3 MarkerPosition(int32_t nSlot);
    float TurnAngle() const;  // m_nIndex * pi/2

    RotatedModel m_BoardModel;
    std::array<int32_t, kSlotCount> m_pnSlots{};  // held by value: every board owns its own slots
    int32_t m_bComputer = 1;
    uint32_t m_dwCreateFlags = kCreateWaiting;
    int32_t m_nIndex = 0;
    AtomicInt32 m_bActing = 0;
    AtomicInt32 m_bMustPutDown = 0;
    AtomicInt32 m_bOrdering = 0;
    AtomicInt32 m_bRunning = 0;
    AtomicInt32 m_nHoverSlot = -1;
    RotatedModel m_Marker;
    AtomicInt32 m_bWon = 0;
    TurnStart m_TurnStart = TurnStart::Deal;  // where StartThread's thread begins
    AtomicInt32 m_nLevel = 0;                 // a ComputerLevel; Classic unless set
    AtomicInt32 m_nRaisedPiece = -1;          // drawn above its slot; -1 when none is

private:
    template <typename T>
    friend void CopyConstructGuarded(T&, const T&);
    template <typename T>
    friend T& AssignGuarded(T&, const T&);
    void CopyFrom(const PlayerBoard& other);  // without locking: the callers hold the locks
    int32_t LowestEmptySlot() const;
    void PutInLowestEmptySlot(int32_t nId);

    // Held by every slot change and by drawing; recursive so Order and Draw may call PlaceAll.
    mutable std::recursive_mutex m_Mutex;
};
