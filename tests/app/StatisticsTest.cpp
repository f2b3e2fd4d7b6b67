#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Statistics.h"
#include "platform/null/MemorySettingsStore.h"
#include "tests/support/StoredDword.h"

namespace {
constexpr const char* kKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

uint32_t Stored(const MemorySettingsStore& store, const std::string& sName)
{
    return StoredDword(store, kKey, sName);
}

PlayerCountRecord StoredRecord(const MemorySettingsStore& store, int32_t n)
{
    const std::string s = std::to_string(n);
    return {Stored(store, "Played" + s),    Stored(store, "Won" + s),       Stored(store, "Lost" + s),
            Stored(store, "NoWinner" + s),  Stored(store, "Abandoned" + s), Stored(store, "Streak" + s),
            Stored(store, "BestStreak" + s)};
}

TEST(Statistics, EndsAreCountedAndStoredForTheirPlayerCountAlone)
{
    using enum GameEnd;
    struct Case {
        int32_t nPlayers;
        std::vector<GameEnd> aEnds;
        PlayerCountRecord expected;
    };
    const Case aCases[] = {
        {2, {HumanWon, HumanWon, ComputerWon, HumanWon}, {4, 3, 1, 0, 0, 1, 2}},
        {3, {NoWinner, HumanWon, HumanWon, HumanWon, Abandoned, HumanWon}, {6, 4, 0, 1, 1, 1, 3}},
        {4, {Abandoned, ComputerWon, NoWinner}, {3, 0, 1, 1, 1, 0, 0}},
    };
    MemorySettingsStore store;
    Statistics statistics(store);
    statistics.Load();
    for (const Case& c : aCases) {
        for (GameEnd end : c.aEnds) {
            statistics.Record(c.nPlayers, end);
        }
    }
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nPlayers);
        EXPECT_EQ(statistics.For(c.nPlayers), c.expected);
        EXPECT_EQ(StoredRecord(store, c.nPlayers), c.expected);
    }
    // What was stored is what the next start reads.
    Statistics again(store);
    again.Load();
    for (const Case& c : aCases) {
        EXPECT_EQ(again.For(c.nPlayers), c.expected) << c.nPlayers;
    }
    again.Clear();
    for (int32_t n = 2; n <= 4; ++n) {
        EXPECT_EQ(StoredRecord(store, n), PlayerCountRecord{}) << n;
    }
}

TEST(Statistics, AnEndIsWrittenBeforeRecordReturns)
{
    MemorySettingsStore store;
    Statistics statistics(store);
    statistics.Load();
    EXPECT_EQ(store.Find(kKey, "Played3"), nullptr);
    statistics.Record(3, GameEnd::HumanWon);
    EXPECT_EQ(Stored(store, "Won3"), 1u);
    EXPECT_EQ(store.Find(kKey, "Played2"), nullptr) << "only the count that ended is written";
}

TEST(Statistics, BadOrMissingEntriesCountFromZeroAndSpareTheOthers)
{
    {
        MemorySettingsStore store;  // a first start: nothing to say
        testing::internal::CaptureStderr();
        Statistics first(store);
        first.Load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(first.For(3), PlayerCountRecord{});
    }
    MemorySettingsStore full;
    Statistics writer(full);
    for (int32_t n = 2; n <= 4; ++n) {
        writer.Record(n, GameEnd::HumanWon);
        writer.Record(n, GameEnd::ComputerWon);
    }
    // The same record with one entry of another type, one too long and one missing.
    MemorySettingsStore store;
    for (int32_t n = 2; n <= 4; ++n) {
        for (const char* szEntry :
             {"Played", "Won", "Lost", "NoWinner", "Abandoned", "Streak", "BestStreak"}) {
            const std::string sName = szEntry + std::to_string(n);
            if (sName != "Played4") {
                store.Put(kKey, sName, kValueDword, full.Find(kKey, sName)->aBytes);
            }
        }
    }
    store.Put(kKey, "Won3", kValueString, {'7', 0});
    store.Put(kKey, "Lost2", kValueDword, {1, 0, 0, 0, 0, 0, 0, 0});

    testing::internal::CaptureStderr();
    Statistics reader(store);
    reader.Load();
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1) << sErr;
    for (const char* szName : {"Won3", "Lost2", "Played4"}) {
        EXPECT_NE(sErr.find(szName), std::string::npos) << sErr;
    }
    EXPECT_EQ(reader.For(3).nWon, 0u);
    EXPECT_EQ(reader.For(2).nLost, 0u);
    EXPECT_EQ(reader.For(4).nPlayed, 0u);
    // Everything else keeps its value.
    EXPECT_EQ(reader.For(3).nLost, 1u);
    EXPECT_EQ(reader.For(2).nWon, 1u);
    EXPECT_EQ(reader.For(4).nWon, 1u);
    EXPECT_EQ(reader.For(4).nBestStreak, 1u);
    // The next end of a two-player game writes that count whole and leaves the others alone.
    reader.Record(2, GameEnd::NoWinner);
    EXPECT_EQ(StoredRecord(store, 2), (PlayerCountRecord{3, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(store.Find(kKey, "Won3")->nType, kValueString);
    EXPECT_EQ(store.Find(kKey, "Played4"), nullptr);
}
// Wins without a hint are kept per player count beside the record. A store from before they were
// counted lacks them without fault; a damaged one is named like any other entry.
TEST(Statistics, WinsWithoutHintsAreKeptApart)
{
    MemorySettingsStore store;
    Statistics statistics(store);
    statistics.Load();
    statistics.Record(2, GameEnd::HumanWon, true);
    statistics.Record(2, GameEnd::HumanWon, false);
    statistics.Record(3, GameEnd::HumanWon, true);
    statistics.Record(3, GameEnd::ComputerWon, true);  // only a win counts
    EXPECT_EQ(statistics.WonWithoutHints(2), 1);
    EXPECT_EQ(statistics.WonWithoutHints(3), 1);
    EXPECT_EQ(statistics.WonWithoutHints(4), 0);
    EXPECT_EQ(statistics.For(2).nWon, 2u);
    EXPECT_EQ(Stored(store, "WonNoHints2"), 1u);
    EXPECT_EQ(Stored(store, "WonNoHints3"), 1u);

    statistics.Record(4, GameEnd::NoWinner);
    Statistics again(store);
    again.Load();
    EXPECT_EQ(again.WonWithoutHints(2), 1);
    EXPECT_EQ(again.WonWithoutHints(3), 1);

    MemorySettingsStore earlier;  // the same record as a build before hints left it
    for (int32_t n = 2; n <= 4; ++n) {
        for (const char* szEntry :
             {"Played", "Won", "Lost", "NoWinner", "Abandoned", "Streak", "BestStreak"}) {
            const std::string sName = szEntry + std::to_string(n);
            earlier.Put(kKey, sName, kValueDword, store.Find(kKey, sName)->aBytes);
        }
    }
    Statistics old(earlier);
    testing::internal::CaptureStderr();
    old.Load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(old.For(2).nWon, 2u);
    EXPECT_EQ(old.WonWithoutHints(2), 0);

    store.Put(kKey, "WonNoHints3", kValueString, {'1', 0});
    testing::internal::CaptureStderr();
    again.Load();
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_NE(sErr.find("WonNoHints3"), std::string::npos) << sErr;
    EXPECT_EQ(again.WonWithoutHints(3), 0);
    EXPECT_EQ(again.WonWithoutHints(2), 1);
    again.Clear();
    EXPECT_EQ(Stored(store, "WonNoHints2"), 0u);
}

// Only the counts that were played have entries: the others were never written, and that is
// nothing to report at the next start.
TEST(Statistics, ACountNeverPlayedIsNotMissing)
{
    MemorySettingsStore store;
    Statistics writer(store);
    writer.Load();
    writer.Record(3, GameEnd::Abandoned);
    Statistics reader(store);
    testing::internal::CaptureStderr();
    reader.Load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reader.For(3).nAbandoned, 1u);
}

// A count of another type (a string, hex bytes, a qword) is the player's data all the same: the
// settings as read are kept before the first end is written over it, and when they cannot be
// kept nothing is written that run.
TEST(Statistics, AnUnreadableCountIsKeptBeforeItIsWrittenOver)
{
    const struct {
        const char* szName;
        uint32_t nType;
        std::vector<uint8_t> aBytes;
    } aCases[] = {
        {"a string", kValueString, {'1', '2', 0}},
        {"hex bytes", kValueBinary, {12, 0, 0, 0}},
        {"a qword", 11, {12, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szName);
        for (bool bKeepFails : {false, true}) {
            MemorySettingsStore store;
            store.Put(kKey, "Played3", c.nType, c.aBytes);
            store.PutDword(kKey, "Won3", 5);
            store.SetKeepFails(bKeepFails);
            Statistics statistics(store);
            testing::internal::CaptureStderr();
            statistics.Load();
            const std::string sErr = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1) << sErr;
            EXPECT_NE(sErr.find("Played3 (unreadable)"), std::string::npos) << sErr;
            statistics.Record(3, GameEnd::HumanWon);
            EXPECT_EQ(statistics.For(3).nWon, 6u);
            if (bKeepFails) {
                EXPECT_NE(sErr.find("statistics are not saved this run"), std::string::npos) << sErr;
                EXPECT_EQ(store.Find(kKey, "Played3")->aBytes, c.aBytes) << "written over without a copy";
                EXPECT_EQ(Stored(store, "Won3"), 5u);
                continue;
            }
            EXPECT_NE(sErr.find("kept as memory.bad.1"), std::string::npos) << sErr;
            ASSERT_EQ(store.KeptCopies().size(), 1u);
            const MemorySettingsValue& kept = store.KeptCopies()[0].at(kKey).at("Played3");
            EXPECT_EQ(kept.nType, c.nType);
            EXPECT_EQ(kept.aBytes, c.aBytes);
            EXPECT_EQ(Stored(store, "Played3"), 1u);
            EXPECT_EQ(Stored(store, "Won3"), 6u);
        }
    }
}

TEST(Statistics, CountsStopAtTheirLargestValue)
{
    MemorySettingsStore store;
    for (const char* szName : {"Played2", "Won2", "Streak2", "BestStreak2", "WonNoHints2", "Lost2"}) {
        store.PutDword(kKey, szName, 0xFFFFFFFFu);
    }
    Statistics statistics(store);
    testing::internal::CaptureStderr();
    statistics.Load();
    testing::internal::GetCapturedStderr();
    statistics.Record(2, GameEnd::HumanWon, true);
    for (const char* szName : {"Played2", "Won2", "Streak2", "BestStreak2", "WonNoHints2"}) {
        EXPECT_EQ(Stored(store, szName), 0xFFFFFFFFu) << szName;
    }
    statistics.Record(2, GameEnd::ComputerWon);
    EXPECT_EQ(Stored(store, "Lost2"), 0xFFFFFFFFu);
    EXPECT_EQ(Stored(store, "Streak2"), 0u);
    EXPECT_EQ(Stored(store, "BestStreak2"), 0xFFFFFFFFu);
}

// An end and the number of the game it ends go to the store in one write, and the next start
// reads the number back: a save of that game is then known to be over.
TEST(Statistics, AnEndAndItsGamesNumberAreOneWrite)
{
    MemorySettingsStore store;
    std::vector<MemorySettingsContents> aWrites;
    store.SetWriteObserver([&] { aWrites.push_back(store.Contents()); });
    Statistics statistics(store);
    statistics.Load();
    EXPECT_EQ(statistics.LastCounted(), 0);
    EXPECT_EQ(statistics.NextGame(), 1);
    statistics.Record(3, GameEnd::NoWinner, true, ComputerLevel::Classic, 41);
    ASSERT_EQ(aWrites.size(), 1u);
    EXPECT_EQ(aWrites[0].at(kKey).at("LastGame").aBytes, (std::vector<uint8_t>{41, 0, 0, 0}));
    EXPECT_EQ(aWrites[0].at(kKey).at("NoWinner3").aBytes, (std::vector<uint8_t>{1, 0, 0, 0}));
    store.SetWriteObserver(nullptr);
    Statistics again(store);
    again.Load();
    EXPECT_EQ(again.LastCounted(), 41);
    EXPECT_EQ(again.NextGame(), 42);
    again.Clear();
    EXPECT_EQ(Stored(store, "LastGame"), 41u) << "clearing the record does not give numbers out again";
}
}  // namespace

// The games against each level of computer, abandoned ones included, and the wins among them, per
// player count; a store from before they were counted reads them as none, quietly.
TEST(Statistics, GamesAgainstEachLevelAreKeptApart)
{
    MemorySettingsStore store;
    Statistics statistics(store);
    statistics.Load();
    statistics.Record(2, GameEnd::HumanWon, false, ComputerLevel::Strong);
    statistics.Record(2, GameEnd::ComputerWon, false, ComputerLevel::Strong);
    statistics.Record(2, GameEnd::Abandoned, false, ComputerLevel::Classic);
    statistics.Record(4, GameEnd::HumanWon, false, ComputerLevel::Classic);
    EXPECT_EQ(statistics.ForLevel(2, ComputerLevel::Strong), (LevelRecord{2, 1}));
    EXPECT_EQ(statistics.ForLevel(2, ComputerLevel::Classic), (LevelRecord{1, 0}));
    EXPECT_EQ(statistics.ForLevel(4, ComputerLevel::Classic), (LevelRecord{1, 1}));
    EXPECT_EQ(statistics.ForLevel(3, ComputerLevel::Strong), (LevelRecord{0, 0}));
    EXPECT_EQ(Stored(store, "PlayedStrong2"), 2u);
    EXPECT_EQ(Stored(store, "WonStrong2"), 1u);
    EXPECT_EQ(Stored(store, "PlayedClassic2"), 1u);

    Statistics again(store);
    again.Load();
    EXPECT_EQ(again.ForLevel(2, ComputerLevel::Strong), (LevelRecord{2, 1}));
    again.Clear();
    EXPECT_EQ(again.ForLevel(2, ComputerLevel::Strong), LevelRecord{});
    EXPECT_EQ(Stored(store, "WonStrong2"), 0u);

    MemorySettingsStore earlier;  // a build before the levels were counted left only the record
    for (int32_t n = 2; n <= 4; ++n) {
        for (const char* szEntry :
             {"Played", "Won", "Lost", "NoWinner", "Abandoned", "Streak", "BestStreak"}) {
            const std::string sName = szEntry + std::to_string(n);
            earlier.Put(kKey, sName, kValueDword, store.Find(kKey, sName)->aBytes);
        }
    }
    Statistics old(earlier);
    testing::internal::CaptureStderr();
    old.Load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(old.ForLevel(2, ComputerLevel::Strong), LevelRecord{});
}
