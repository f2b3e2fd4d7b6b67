#pragma once
// The 106 pieces and the face-down stock: 15 stacks of 7 in entries 0..104, the extra slot in 105.
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/Atomic.h"
#include "core/StoppableThread.h"
#include "game/PieceRules.h"
#include "game/PutDownRecord.h"
#include "models/Piece.h"
#include "platform/Device.h"

constexpr int32_t kStackHeight = 7;
constexpr int32_t kStackCount = 15;
// Entries 0..104: entry 7k + j is layer j (0 = top) of stack k.
constexpr int32_t kStockEntries = kStackCount * kStackHeight;
constexpr int32_t kExtraSlot = kStockEntries;
constexpr int32_t kMaxBatch = 8;

// One dealt stack: the extra piece first (first batch of a game only), then top to bottom.
struct PieceBatch {
    int32_t nCount = 0;
    int32_t anIds[kMaxBatch] = {kNoPiece, kNoPiece, kNoPiece, kNoPiece,
                                kNoPiece, kNoPiece, kNoPiece, kNoPiece};
};

class GameTable {
public:
    GameTable();                          // pieces without meshes or ids, m_bDealt 0
    explicit GameTable(Device* pDevice);  // every piece loads "PieceA002.ase" with its face and gets its id
    // A table whose pieces have their ids but no meshes: for headless whole games, tests, benchmarks.
    static std::unique_ptr<GameTable> WithoutMeshes();
    // Copies the stock, pieces and counters under both locks; each table keeps its own mutex.
    GameTable(const GameTable& other);
    GameTable& operator=(const GameTable& other);

    // Starts a new game's stock: shuffles, lays the stacks out face down and starts the dealing
    // thread (stopping any earlier one first).
    void Prepare();
    // Prepare without starting the dealing thread.
    void PrepareStock();
    // A stock as it was when saved, after its deal: entries 0..105, the deal start, the take
    // position and the count left; the pieces laid out face down, the turned-up one face up on
    // its stack if it is still there. Sets m_bDealt.
    void RestoreStock(const int32_t (&anOrder)[kPieceCount], int32_t nDealStart, int32_t nNextTake,
                      int32_t nRemaining);
    // Fills m_anOrder with a permutation of 0..105; entry 105 is the turned-up piece.
    void Shuffle();
    void Clear();                  // every entry -1
    int32_t TakeNext();            // next stock piece, or -1 (and every entry cleared) when empty
    void Advance(int32_t nCount);  // take position on by nCount, wrapping after stack 14
    PieceBatch TakeBatch();        // the stack at the take position, plus the extra piece if still there
    Status Draw(Device* pDevice);  // the extra slot's piece, then every stock piece
    int32_t IsDealt() const { return m_bDealt; }
    void ClearDealt() { m_bDealt = 0; }

    Piece& GetPiece(int32_t nId);
    // Guards m_anOrder, m_nDealStart and m_nNextTake.
    std::mutex& GetMutex() const { return m_Mutex; }

    int32_t m_anOrder[kPieceCount];
    Piece m_aPieces[kPieceCount];  // indexed by id
    int32_t m_nDealStart = 0;
    int32_t m_nNextTake = 0;
    AtomicInt32 m_bDealt = 0;
    AtomicInt32 m_nRemaining = 0;  // pieces in entries 0..104; the extra slot is not counted
    PutDownRecord m_PutDowns;      // emptied by every new stock

private:
    template <typename T>
    friend void CopyConstructGuarded(T&, const T&);
    template <typename T>
    friend T& AssignGuarded(T&, const T&);
    void CopyFrom(const GameTable& other);  // without locking: the callers hold the locks
    void ClearLocked();
    // Every piece face down; each stock entry's piece at its stack place.
    void LayOutStockLocked();
    void AdvanceLocked(int32_t nCount);

    mutable std::mutex m_Mutex;
};

// The application's table, through which the worker threads and the hand reach it.
extern GameTable* g_pTable;
void SetTable(GameTable* pTable);
GameTable* GetTable();

// The most recently started dealing thread.
extern StoppableThread g_hDealThread;
StoppableThread& GetDealThread();
void StopDealThread();  // requests a stop and joins
