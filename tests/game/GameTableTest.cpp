#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/Clock.h"
#include "core/ProcessMemory.h"
#include "core/Random.h"
#include "game/Dealing.h"
#include "game/GameTable.h"
#include "models/MeshVertex.h"
#include "platform/null/RecordingDevice.h"
#include "tests/game/GameHarness.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {
class GameTableTest : public ::testing::Test {
protected:
    std::unique_ptr<GameTable> m_pTable = MakeBareTable();
    ~GameTableTest() override
    {
        SetClockForTests(nullptr);
        SetTable(nullptr);
    }
};

TEST(PieceRulesTest, IdGivesValueColourJokerAndFace)
{
    struct Case {
        int32_t nId, nValue, nColour;
        bool bJoker;
        const char* szFace;
        int32_t nDealValue;
    };
    const Case kCases[] = {
        {0, 0, 0, false, "R01.jpg", 0},  {12, 12, 0, false, "R13.jpg", 12},
        {13, 0, 0, false, "R01.jpg", 0}, {27, 1, 1, false, "Y02.jpg", 1},
        {60, 8, 2, false, "L09.jpg", 8}, {103, 12, 3, false, "B13.jpg", 12},
        {104, 0, 4, true, "J01.jpg", 0}, {105, 1, 4, true, "J02.jpg", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(PieceValue(c.nId), c.nValue);
        EXPECT_EQ(PieceColour(c.nId), c.nColour);
        EXPECT_EQ(IsJoker(c.nId), c.bJoker);
        EXPECT_EQ(FaceTextureName(c.nId), c.szFace);
        EXPECT_EQ(DealValue(c.nId), c.nDealValue);
    }
}

// Runs in another folder and goes back to where it was.
class InFolder {
public:
    explicit InFolder(const std::string& sDir) : m_Before(std::filesystem::current_path())
    {
        std::filesystem::current_path(sDir);
    }
    ~InFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Before, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_Before;
};

// The build's data folder, where the game's meshes and pictures are.
std::string DataFolder()
{
    const char* szData = std::getenv("DORIM_DATA_DIR");
    return szData != nullptr ? szData : "";
}

TEST(GameTableDeviceTest, EveryPieceLoadsThePieceMeshWithItsFaceAndGetsItsId)
{
    ASSERT_FALSE(DataFolder().empty()) << "DORIM_DATA_DIR is not set";
    InFolder folder(DataFolder());
    RecordingDevice device;
    device.SetAnyFileMakesTexture(true);
    GameTable table(&device);
    EXPECT_EQ(table.IsDealt(), 0);
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        EXPECT_EQ(table.m_aPieces[nId].m_nId, nId);
        EXPECT_EQ(table.m_aPieces[nId].m_nColour, PieceColour(nId));
    }
    // The pieces' textures are the faces, in id order.
    std::vector<std::string> aFaces;
    for (const DeviceRecord& record : device.Records()) {
        if (record.call == DeviceCall::CreateTextureFromFile) {
            aFaces.push_back(record.text);
        }
    }
    ASSERT_EQ(aFaces.size(), static_cast<size_t>(kPieceCount));
    EXPECT_EQ(aFaces[0], "R01.jpg");
    EXPECT_EQ(aFaces[13], "R01.jpg");
    EXPECT_EQ(aFaces[27], "Y02.jpg");
    EXPECT_EQ(aFaces[105], "J02.jpg");
}

// The piece mesh is read once for the table, yet each piece gets its own buffer, and a file that
// cannot be read or is broken is named once, with the line LoadAse gives one model.
TEST(GameTableDeviceTest, PieceMeshReadOnceGivesEachPieceItsOwnBufferAndLoadAsesFailureOnce)
{
    std::ifstream file(DataFolder() + "/PieceA002.ase", std::ios::binary);
    const std::string sMesh{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(sMesh.empty()) << "no PieceA002.ase in the data folder '" << DataFolder() << "'";
    struct Case {
        const char* szName;
        bool bWrite;
        std::string text;
        bool bLoaded;
    };
    const Case aCases[] = {
        {"the game's mesh", true, sMesh, true},
        {"no mesh file", false, "", false},
        {"a mesh with two meshes", true, "*3DSMAX_ASCIIEXPORT 2 1 R01.jpg", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        TempFiles files;
        if (c.bWrite) {
            files.Write("PieceA002.ase", c.text);
        }
        InFolder folder(files.Path(""));
        RecordingDevice device;
        device.SetAnyFileMakesTexture(true);
        testing::internal::CaptureStderr();
        Model one;
        one.LoadAse(&device, "PieceA002.ase", "R01.jpg");
        const std::string sOneLine = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        const GameTable table(&device);
        const std::string sLines = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sLines, sOneLine);
        EXPECT_EQ(sOneLine.empty(), c.bLoaded) << sOneLine;
        std::set<const VertexBuffer*> buffers;
        for (const Piece& piece : table.m_aPieces) {
            EXPECT_EQ(piece.IsLoaded(), c.bLoaded);
            if (piece.IsLoaded()) {
                ASSERT_EQ(piece.m_ppVertexBuffers.size(), 1u);
                buffers.insert(piece.m_ppVertexBuffers[0].get());
            }
        }
        EXPECT_EQ(buffers.size(), c.bLoaded ? static_cast<size_t>(kPieceCount) : 0u);
    }
}

// A device that notes the files it is asked to read ahead, and how many textures were made by then.
class PrefetchNotingDevice : public RecordingDevice {
public:
    void PrefetchTextureFiles(const std::vector<std::string>& aFiles) override
    {
        m_aaAsked.push_back(aFiles);
        m_nTexturesBefore = LiveTextures();
    }
    std::vector<std::vector<std::string>> m_aaAsked;
    int32_t m_nTexturesBefore = -1;
};

// The faces are read ahead once, before the first piece makes its texture; a mesh that cannot be
// parsed makes no texture, so nothing is read ahead.
TEST(GameTableDeviceTest, FacesAreReadAheadOnceBeforeThePiecesWhenTheMeshParses)
{
    const struct {
        const char* szName;
        std::string text;
        bool bParses;
    } aCases[] = {
        {"a good mesh", WriteAse({OneTriangle()}, {"Unused.jpg"}), true},
        {"a broken mesh", "*3DSMAX_ASCIIEXPORT 1", false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szName);
        TempFiles files;
        files.Write("PieceA002.ase", c.text);
        InFolder folder(files.Path(""));
        PrefetchNotingDevice device;
        device.SetAnyFileMakesTexture(true);
        testing::internal::CaptureStderr();
        const GameTable table(&device);
        testing::internal::GetCapturedStderr();
        if (!c.bParses) {
            EXPECT_TRUE(device.m_aaAsked.empty());
            continue;
        }
        ASSERT_EQ(device.m_aaAsked.size(), 1u);
        EXPECT_EQ(device.m_nTexturesBefore, 0);
        const std::vector<std::string>& aAsked = device.m_aaAsked[0];
        ASSERT_EQ(aAsked.size(), static_cast<size_t>(kPieceCount));
        for (int32_t nId = 0; nId < kPieceCount; ++nId) {
            EXPECT_EQ(aAsked[static_cast<size_t>(nId)], FaceTextureName(nId));
        }
        EXPECT_EQ(std::set<std::string>(aAsked.begin(), aAsked.end()).size(), 54u);
        EXPECT_TRUE(table.m_aPieces[0].IsLoaded());
    }
}

bool IsPermutation(const GameTable& table)
{
    bool abSeen[kPieceCount] = {};
    for (int32_t nId : table.m_anOrder) {
        if (!IsPieceId(nId) || abSeen[nId]) {
            return false;
        }
        abSeen[nId] = true;
    }
    return true;
}

TEST_F(GameTableTest, ShuffleGivesAPermutationWhateverTheClockReads)
{
    int32_t nTick = 0;
    const std::function<int32_t()> kClocks[] = {
        [] { return 0; },
        [] { return 1; },
        [] { return 999; },
        [] { return 106; },  // a multiple of 106 gives index 0 as well
        [&nTick] { return nTick++ % 1000; },
        [&nTick] { return (nTick += 37) % 1000; },
        [&nTick] { return ++nTick % 3 == 0 ? 0 : 500; },
    };
    for (size_t c = 0; c < std::size(kClocks); ++c) {
        SetClockForTests(kClocks[c]);
        for (int round = 0; round < 20; ++round) {
            m_pTable->Clear();
            m_pTable->Shuffle();
            ASSERT_TRUE(IsPermutation(*m_pTable)) << "clock " << c << " round " << round;
        }
    }
}

TEST_F(GameTableTest, AClockStuckAtZeroFillsTheStockByAlternatingLowAndHighPicks)
{
    SetClockForTests([] { return 0; });
    m_pTable->Shuffle();
    EXPECT_EQ(m_pTable->m_anOrder[kExtraSlot], 0);
    for (int32_t i = 0; i < kStockEntries; ++i) {
        EXPECT_EQ(m_pTable->m_anOrder[i], i % 2 == 0 ? i / 2 + 1 : 105 - i / 2) << i;
    }
}

// A clock that makes each draw land on a chosen index: it knows the generator's next output (from a
// state whose next twelve outputs are odd and prime to 53, so any index can be reached) and returns a reading
// whose product with it is that index mod 106. A draw that reads the clock more or less than once, or calls
// the generator more or less than once, falls out of step and picks other ids.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int32_t> anWanted) : m_anWanted(std::move(anWanted))
    {
        SetRandomStateForTests(kState);
    }
    int32_t Next()
    {
        m_nState = m_nState * 214013u + 2531011u;
        const uint32_t nRandom = (m_nState >> 16) & 0x7FFFu;
        const int32_t nWanted = m_nDraw < m_anWanted.size() ? m_anWanted[m_nDraw] : 0;
        ++m_nDraw;
        for (uint32_t nMs = 0; nMs < 1000; ++nMs) {
            if (static_cast<int32_t>((nRandom * nMs) % kPieceCount) == nWanted) {
                return static_cast<int32_t>(nMs);
            }
        }
        ADD_FAILURE() << "draw " << m_nDraw << " cannot reach " << nWanted;
        return 0;
    }

private:
    static constexpr uint32_t kState = 1428;
    std::vector<int32_t> m_anWanted;
    size_t m_nDraw = 0;
    uint32_t m_nState = kState;
};

TEST_F(GameTableTest, ShuffleFillsFromTheLowOrHighEndAfterTwoMissesInARow)
{
    // After the turned-up draw every draw is 0 once the script ends, so the fills take over.
    struct Case {
        const char* szWhat;
        std::vector<int32_t> anDraws;  // the turned-up draw first
        std::vector<int32_t> anOrder;  // the stock's first entries
    };
    const Case kCases[] = {
        // hit 6, miss, hit 8 (one miss fills nothing), miss, miss: the low end's 0; miss, miss:
        // the high end's 105; from then on only misses: low and high picks alternate.
        {"one miss fills nothing, two do",
         {40, 6, 6, 8, 8, 8, 0, 40},
         {6, 8, 0, 105, 1, 104, 2, 103, 3, 102}},
        // At the very start the count begins at zero, so the first fill takes three misses: two
        // misses and then a hit keep the hit.
        {"two misses at the start fill nothing", {40, 40, 40, 8}, {8, 0, 1, 105, 2, 104}},
        {"three misses at the start fill", {40, 40, 40, 40, 8}, {0, 8, 1, 105, 2, 104}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.szWhat);
        ScriptedDraws draws(c.anDraws);
        SetClockForTests([&draws] { return draws.Next(); });
        m_pTable->Clear();
        m_pTable->Shuffle();
        EXPECT_EQ(m_pTable->m_anOrder[kExtraSlot], c.anDraws[0]);
        const std::vector<int32_t> anOrder(m_pTable->m_anOrder, m_pTable->m_anOrder + c.anOrder.size());
        EXPECT_EQ(anOrder, c.anOrder);
        EXPECT_TRUE(IsPermutation(*m_pTable));
    }
}

TEST_F(GameTableTest, PrepareLaysTheStockFaceDownInFifteenStacksOfSeven)
{
    m_pTable->PrepareStock();
    EXPECT_EQ(m_pTable->m_nRemaining, 105);
    EXPECT_EQ(m_pTable->IsDealt(), 0);
    struct Case {
        int32_t nEntry;
        Vector3 v;
    };
    for (const Case& c : {Case{0, {-24.5f, 104.25f, 0.0f}}, Case{6, {-24.5f, 101.25f, 0.0f}},
                          Case{7, {-21.0f, 104.25f, 0.0f}}, Case{104, {24.5f, 101.25f, 0.0f}}}) {
        const Piece& piece = m_pTable->m_aPieces[m_pTable->m_anOrder[c.nEntry]];
        EXPECT_EQ(piece.GetPosition(), c.v) << c.nEntry;
        EXPECT_EQ(piece.GetAngleX(), 1.5707964f);
        EXPECT_EQ(piece.GetAngleY(), 0.0f);
    }
}

TEST_F(GameTableTest, TakeNextWrapsAfterTheLastStackAndEmptiesTheTableWhenNothingRemains)
{
    m_pTable->PrepareStock();
    m_pTable->m_nNextTake = 104;
    const int32_t nLast = m_pTable->m_anOrder[104];
    const int32_t nFirst = m_pTable->m_anOrder[0];
    m_pTable->m_nRemaining = 2;
    EXPECT_EQ(m_pTable->TakeNext(), nLast);
    EXPECT_EQ(m_pTable->m_anOrder[104], kNoPiece);
    EXPECT_EQ(m_pTable->m_nNextTake, 0);
    EXPECT_EQ(m_pTable->TakeNext(), nFirst);
    EXPECT_EQ(m_pTable->m_nRemaining, 0);
    EXPECT_NE(m_pTable->m_anOrder[kExtraSlot], kNoPiece);

    EXPECT_EQ(m_pTable->TakeNext(), kNoPiece);
    for (int32_t nEntry : m_pTable->m_anOrder) {
        EXPECT_EQ(nEntry, kNoPiece);
    }
    EXPECT_EQ(m_pTable->TakeNext(), kNoPiece);
}

TEST_F(GameTableTest, TakeBatchHandsOutTheExtraPieceOnceThenWholeStacks)
{
    m_pTable->PrepareStock();
    m_pTable->m_nNextTake = 100;  // inside stack 14: the whole stack goes, then the take wraps
    const GameTable before = *m_pTable;
    const PieceBatch first = m_pTable->TakeBatch();
    ASSERT_EQ(first.nCount, 8);
    EXPECT_EQ(first.anIds[0], before.m_anOrder[kExtraSlot]);
    for (int32_t j = 0; j < 7; ++j) {
        EXPECT_EQ(first.anIds[1 + j], before.m_anOrder[98 + j]);
        EXPECT_EQ(m_pTable->m_anOrder[98 + j], kNoPiece);
    }
    EXPECT_EQ(m_pTable->m_anOrder[kExtraSlot], kNoPiece);
    EXPECT_EQ(m_pTable->m_nRemaining, 98);
    EXPECT_EQ(m_pTable->m_nNextTake, 2);

    const PieceBatch second = m_pTable->TakeBatch();
    ASSERT_EQ(second.nCount, 7);
    EXPECT_EQ(second.anIds[0], before.m_anOrder[0]);
    EXPECT_EQ(m_pTable->m_nRemaining, 91);
}

TEST_F(GameTableTest, CopiesCarryTheStockAndPiecesButNotTheLock)
{
    m_pTable->PrepareStock();
    m_pTable->m_nNextTake = 21;
    GameTable copy;
    copy = *m_pTable;
    EXPECT_TRUE(IsPermutation(copy));
    EXPECT_EQ(copy.m_nNextTake, 21);
    EXPECT_EQ(copy.m_nRemaining, 105);
    EXPECT_EQ(copy.m_aPieces[copy.m_anOrder[0]].GetPosition(), (Vector3{-24.5f, 104.25f, 0.0f}));
    copy.TakeNext();  // the copy's own lock, and its own stock
    EXPECT_EQ(m_pTable->m_nRemaining, 105);
}

TEST_F(GameTableTest, DrawDrawsTheExtraPieceThenEveryStockPieceLeft)
{
    RecordingDevice device;
    m_pTable->PrepareStock();
    m_pTable->TakeNext();
    m_pTable->Draw(&device);
    ASSERT_EQ(device.Count(DeviceCall::SetTransform), 105u);
    const Piece& extra = m_pTable->m_aPieces[m_pTable->m_anOrder[kExtraSlot]];
    EXPECT_EQ(device.Find(DeviceCall::SetTransform)->matrix, extra.WorldMatrix());

    device.ClearLog();
    m_pTable->Clear();
    m_pTable->Draw(&device);
    EXPECT_EQ(device.Count(DeviceCall::SetTransform), 0u);
}
}  // namespace

// The load runs in a child process, whose peak memory is measured; WebAssembly has no fork().
#if !defined(__EMSCRIPTEN__)
// A piece mesh whose 106 copies would not fit the vertex budget is refused with one line naming
// it, before any piece makes a buffer: the load's peak memory stays near the file's own size
// (the 106 copies would have been over 200 MB).
TEST(GameTableDeviceTest, PieceMeshOverTheVertexBudgetIsRefusedOnceWithoutTheCopies)
{
    AseMesh grid = Grid(100);  // 20,000 faces: 1.9 MB of vertex data per piece
    grid.aTexFaces.resize(grid.aFaces.size(), {0, 0, 0});
    TempFiles files;
    files.Write("PieceA002.ase", WriteAse({grid}, {}));
    InFolder folder(files.Path(""));
    const size_t nPerPiece = grid.aFaces.size() * 3 * sizeof(MeshVertex);
    ASSERT_GT(nPerPiece * kPieceCount, Model::kMaxVertexBytes);
    ASSERT_LE(nPerPiece, Model::kMaxVertexBytes);  // one copy alone would fit
    // In a process of its own, started afresh (the "threadsafe" style), so that its peak memory is
    // the load's alone; it checks what it saw and says what was wrong on stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::testing::internal::CaptureStderr();
            RecordingDevice device;
            device.SetAnyFileMakesTexture(true);
            const GameTable table(&device);
            bool bAnyLoaded = false;
            for (const Piece& piece : table.m_aPieces) {
                bAnyLoaded = bAnyLoaded || piece.IsLoaded();
            }
            const std::string sErr = ::testing::internal::GetCapturedStderr();
            const uint64_t nPeakMiB = PeakResidentBytes() / (1024 * 1024);
            const bool bOneLine = sErr.rfind("PieceA002.ase: cannot load mesh: vertex data of ", 0) == 0 &&
                                  sErr.find("over the budget of 64 MiB") != std::string::npos &&
                                  std::count(sErr.begin(), sErr.end(), '\n') == 1;
            std::fprintf(stderr, "%s%s%speak resident memory of the load: %llu MiB\n",
                         bAnyLoaded ? "a piece was loaded\n" : "",
                         bOneLine ? "" : "stderr was not one line: ", bOneLine ? "" : sErr.c_str(),
                         static_cast<unsigned long long>(nPeakMiB));
            std::exit(!bAnyLoaded && bOneLine && nPeakMiB > 0 && nPeakMiB < 120 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif
