/*
 * Builds the 106 pieces and keeps the stock as ids in m_anOrder, where -1 marks an entry already
 * taken. PrepareStock shuffles and lays out a new stock, and Prepare then starts the dealing
 * thread on it; RestoreStock puts back a saved stock whose deal is done. After that TakeBatch and
 * TakeNext hand out ids, blanking entries and moving m_nNextTake and m_nRemaining on together. The
 * stock is guarded by m_Mutex, which one thread may not lock twice, so the helpers ending in
 * Locked rely on their caller holding it.
 */
#include "game/GameTable.h"

#include <cassert>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/DataFiles.h"
#include "core/GuardedCopy.h"
#include "core/Random.h"
#include "core/TableGeometry.h"
#include "game/Dealing.h"
#include "models/ParsedAse.h"

GameTable* g_pTable = nullptr;
StoppableThread g_hDealThread;

void SetTable(GameTable* pTable)
{
    g_pTable = pTable;
}
GameTable* GetTable()
{
    return g_pTable;
}
StoppableThread& GetDealThread()
{
    return g_hDealThread;
}
void StopDealThread()
{
    g_hDealThread.StopAndJoin();
}

namespace {
constexpr float kFaceDown = 1.5707964f;  // pi/2 as a float

// (r * m) mod 106 with a fresh millisecond reading; r * m <= 32767 * 999 fits 32 bits unsigned.
int32_t DrawIndex()
{
    // At a reading of 0 the product is 0 whatever the random number, so every draw within that
    // millisecond gives index 0; the scan in Shuffle keeps such repeats from holding it up.
    const int32_t nMilliseconds = ClockMilliseconds();
    assert(nMilliseconds >= 0 && nMilliseconds < 1000);
    const uint32_t nRandom = static_cast<uint32_t>(GameRandom());
    return static_cast<int32_t>((nRandom * static_cast<uint32_t>(nMilliseconds)) % kPieceCount);
}
}  // namespace

GameTable::GameTable()
{
    for (int32_t& nEntry : m_anOrder) {
        nEntry = kNoPiece;
    }
}

std::unique_ptr<GameTable> GameTable::WithoutMeshes()
{
    auto pTable = std::make_unique<GameTable>();
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        pTable->m_aPieces[nId].SetId(nId);
    }
    return pTable;
}

GameTable::GameTable(Device* pDevice) : GameTable()
{
    // Every piece has the same mesh: its file is read and parsed once, the distinct faces are
    // decoded ahead, and each piece builds its own buffer and texture. A file that cannot be read
    // or parsed, or whose 106 copies would not fit the budget, is named once and every piece stays
    // empty (drawn as nothing), as a model that failed to load.
    std::vector<std::string> aFaces;
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        aFaces.push_back(FaceTextureName(nId));
    }
    std::string sWhy;
    ParsedAse parsed;
    if (!parsed.ParseFile(DataFiles::kPieceMesh, true, kPieceCount)) {
        Model::ReportLoadFailure(DataFiles::kPieceMesh, parsed.Error());
    } else if (!Model::FitsVertexBudget(parsed, kPieceCount, &sWhy)) {
        Model::ReportLoadFailure(DataFiles::kPieceMesh, sWhy);
    } else {
        pDevice->PrefetchTextureFiles(aFaces);
        for (int32_t nId = 0; nId < kPieceCount; ++nId) {
            m_aPieces[nId].LoadAseFromParsed(pDevice, DataFiles::kPieceMesh, parsed,
                                             aFaces[static_cast<size_t>(nId)].c_str());
        }
    }
    // Outside the branches, so the pieces have their ids even when no mesh was loaded.
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        m_aPieces[nId].SetId(nId);
    }
}

GameTable::GameTable(const GameTable& other)
{
    CopyConstructGuarded(*this, other);
}

GameTable& GameTable::operator=(const GameTable& other)
{
    return AssignGuarded(*this, other);
}

// Copies every member but the mutex, which cannot be copied; a member added to the class needs its
// line here, or copies will miss it.
void GameTable::CopyFrom(const GameTable& other)
{
    for (int32_t i = 0; i < kPieceCount; ++i) {
        m_anOrder[i] = other.m_anOrder[i];
        m_aPieces[i] = other.m_aPieces[i];
    }
    m_nDealStart = other.m_nDealStart;
    m_nNextTake = other.m_nNextTake;
    m_bDealt = other.m_bDealt;
    m_nRemaining = other.m_nRemaining;
    m_PutDowns = other.m_PutDowns;
}

Piece& GameTable::GetPiece(int32_t nId)
{
    assert(IsPieceId(nId));
    return m_aPieces[nId];
}

void GameTable::Prepare()
{
    // The old thread is joined before PrepareStock takes the lock, so it cannot deal from a
    // half-shuffled stock or wait for a lock held by the thread that joins it. The new thread
    // keeps the this pointer, so the table must outlive it.
    StopDealThread();
    PrepareStock();
    g_hDealThread.Start([this](StopToken stop) { DealThread(this, stop); });
}

void GameTable::PrepareStock()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bDealt = 0;
    m_nRemaining = kStockEntries;
    m_PutDowns.Clear();
    Shuffle();
    LayOutStockLocked();
}

void GameTable::LayOutStockLocked()
{
    for (Piece& piece : m_aPieces) {
        piece.SetAngleX(kFaceDown);
        piece.SetAngleY(0.0f);
        piece.SetSpin(0.0f);  // the last game's put-downs were turned to the human
        piece.SetZ(0.0f);
    }
    // Entry 17 is layer 3 of stack 2 (17 % 7 and 17 / 7). The loop stops at entry 104, so the
    // extra slot's piece is turned face down but keeps its old X and Y.
    for (int32_t p = 0; p < kStockEntries; ++p) {
        if (IsPieceId(m_anOrder[p])) {
            Piece& piece = m_aPieces[m_anOrder[p]];
            piece.SetX(static_cast<float>(TableGeometry::StackX(p / kStackHeight)));
            piece.SetY(static_cast<float>(TableGeometry::StackLayerY(p % kStackHeight)));
        }
    }
}

void GameTable::RestoreStock(const int32_t (&anOrder)[kPieceCount], int32_t nDealStart, int32_t nNextTake,
                             int32_t nRemaining)
{
    assert(nDealStart >= 0 && nDealStart < kStockEntries);
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (int32_t i = 0; i < kPieceCount; ++i) {
        m_anOrder[i] = anOrder[i];
    }
    m_nDealStart = nDealStart;
    m_nNextTake = nNextTake;
    m_nRemaining = nRemaining;
    LayOutStockLocked();
    // The deal left the turned-up piece face up on top of its stack, until somebody takes it.
    if (IsPieceId(m_anOrder[nDealStart])) {
        m_aPieces[m_anOrder[nDealStart]].SetAngleX(-kFaceDown);
    }
    // Set last, when the stock is complete, because IsDealt reads the flag without the lock.
    m_bDealt = 1;
}

// Draws the turned-up piece first, then fills entries 0..104, skipping used ids. After two misses
// in a row (three at the very start) an even entry takes the lowest unused id and an odd one the
// highest, so the loop ends however the draws repeat. It takes no lock itself: PrepareStock calls
// it with m_Mutex held.
void GameTable::Shuffle()
{
    bool abUsed[kPieceCount] = {};
    const int32_t nTurnedUp = DrawIndex();
    m_anOrder[kExtraSlot] = nTurnedUp;
    abUsed[nTurnedUp] = true;

    int32_t nMisses = 0;
    int32_t nLow = 0;
    int32_t nHigh = kPieceCount - 1;
    int32_t i = 0;
    // Each pass fills at most one entry, since a fresh draw zeroes nMisses before the test below;
    // i therefore cannot step over 105.
    while (i != kStockEntries) {
        const int32_t r = DrawIndex();
        if (!abUsed[r]) {
            m_anOrder[i++] = r;
            abUsed[r] = true;
            nMisses = 0;
        }
        if (nMisses == 2) {
            // Ids below the low mark and above the high mark are all used, so the scan ends in range.
            int32_t nId = 0;
            if (i % 2 == 0) {
                for (nId = nLow; abUsed[nId]; ++nId) {
                    assert(nId < kPieceCount - 1);
                }
                nLow = nId;
            } else {
                for (nId = nHigh; abUsed[nId]; --nId) {
                    assert(nId > 0);
                }
                nHigh = nId;
            }
            m_anOrder[i++] = nId;
            abUsed[nId] = true;
            nMisses = 0;
        }
        ++nMisses;
    }
}

void GameTable::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ClearLocked();
}

void GameTable::ClearLocked()
{
    for (int32_t& nEntry : m_anOrder) {
        nEntry = kNoPiece;
    }
}

int32_t GameTable::TakeNext()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_nRemaining <= 0) {
        ClearLocked();
        return kNoPiece;
    }
    assert(m_nNextTake >= 0 && m_nNextTake < kStockEntries);
    const int32_t nId = m_anOrder[m_nNextTake];
    m_anOrder[m_nNextTake] = kNoPiece;
    AdvanceLocked(1);
    return nId;
}

void GameTable::Advance(int32_t nCount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    AdvanceLocked(nCount);
}

void GameTable::AdvanceLocked(int32_t nCount)
{
    // Reading and writing m_nRemaining are two steps, so it is the lock that keeps a count from
    // being lost. Position 98 plus 7 gives 105, which wraps to 0.
    m_nRemaining = m_nRemaining - nCount;
    m_nNextTake += nCount;
    if (m_nNextTake >= kStockEntries) {
        m_nNextTake %= kStockEntries;
    }
}

PieceBatch GameTable::TakeBatch()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    PieceBatch batch;
    // Rounds down to the stack's top entry: position 16 gives 14, so entries 14..20 go out.
    const int32_t nFirst = (m_nNextTake / kStackHeight) * kStackHeight;
    if (m_anOrder[kExtraSlot] != kNoPiece) {
        batch.anIds[batch.nCount++] = m_anOrder[kExtraSlot];
        m_anOrder[kExtraSlot] = kNoPiece;
    }
    for (int32_t p = nFirst; p < nFirst + kStackHeight; ++p) {
        batch.anIds[batch.nCount++] = m_anOrder[p];
        m_anOrder[p] = kNoPiece;
    }
    // Seven even when the batch holds eight ids, because the extra slot is not part of the count.
    AdvanceLocked(kStackHeight);
    return batch;
}

Status GameTable::Draw(Device* pDevice)
{
    // Snapshot the stock under the lock; positions are atomics and are read while drawing.
    int32_t anIds[kPieceCount];
    int32_t nCount = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (IsPieceId(m_anOrder[kExtraSlot])) {
            anIds[nCount++] = m_anOrder[kExtraSlot];
        }
        for (int32_t p = 0; p < kStockEntries; ++p) {
            if (IsPieceId(m_anOrder[p])) {
                anIds[nCount++] = m_anOrder[p];
            }
        }
    }
    // The lock is free again here, so takes need not wait for the drawing; a piece taken meanwhile
    // is still drawn in this frame, wherever it now stands.
    for (int32_t i = 0; i < nCount; ++i) {
        m_aPieces[anIds[i]].ApplyWorldTransform(pDevice);
        m_aPieces[anIds[i]].DrawMesh(pDevice);
    }
    return S_OK;
}
