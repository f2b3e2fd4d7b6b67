#pragma once
// Plays the game headless as a player would: keys and mouse scripted frame by frame, every pause
// of the worker threads at time scale 0. Tear-down closes the window and destroys the game.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/GameApp.h"
#include "core/GameSleep.h"
#include "game/TurnThreads.h"
#include "platform/null/HeadlessPlatform.h"

class GameDriver {
public:
    // dTimeScale 1 keeps the opening animation running for seconds after creation.
    // fnStore fills the settings store before the game is made, as an earlier run left it.
    explicit GameDriver(bool bCreate = true, double dTimeScale = 0.0,
                        const std::function<void(MemorySettingsStore&)>& fnStore = nullptr)
    {
        SetTimeScale(dTimeScale);
        if (fnStore) {
            fnStore(m_Platform.Settings());
        }
        m_pApp = std::make_unique<GameApp>(m_Platform);
        if (bCreate) {
            EXPECT_TRUE(Succeeded(m_Platform.CreateWindowAndDevice(*m_pApp)));
        }
    }
    ~GameDriver()
    {
        if (!m_Platform.IsClosed()) {
            m_Platform.CloseWindow(*m_pApp);
        }
        m_pApp.reset();
        SetTimeScale(1.0);
    }
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    GameApp& App() { return *m_pApp; }
    HeadlessPlatform& Platform() { return m_Platform; }
    ScriptedInputState& Input() { return m_Platform.Input(); }
    RecordingDevice& Device() { return *m_Platform.GetDevice(); }
    PlayerBoard& Board(int32_t i) { return m_pApp->m_pBoards[i]; }
    // Board i's 40 slots as they stand.
    std::array<int32_t, kSlotCount> Slots(int32_t i)
    {
        std::array<int32_t, kSlotCount> anSlots{};
        for (int32_t s = 0; s < kSlotCount; ++s) {
            anSlots[static_cast<size_t>(s)] = Board(i).GetSlot(s);
        }
        return anSlots;
    }

    void Frame() { EXPECT_TRUE(Succeeded(m_Platform.Frame(*m_pApp))); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // One frame with the key down, then one with it up.
    void Tap(uint8_t nScanCode)
    {
        Input().Press(nScanCode);
        Frame();
        Input().Release(nScanCode);
        Frame();
    }
    // Frames until pred holds or the deadline passes; returns whether it held. The device's log
    // keeps what it held before and the last of those frames: a wait of thousands of frames would
    // otherwise hold gigabytes of records.
    bool FramesUntil(const std::function<bool()>& pred,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        const size_t nBefore = Device().Records().size();
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Device().TruncateLog(nBefore);
            Frame();
            std::this_thread::yield();
        }
        return true;
    }
    // Moves the hand to the bottom left, then over slot nSlot (buttons as they are).
    void PointAt(int32_t nSlot)
    {
        Input().Move(-1000, 1000);
        Frame();
        const int32_t nColumn = nSlot % 20;
        const int32_t nRow = nSlot / 20;
        Input().Move(4 * (3 * nColumn + 1), -4 * (6 * nRow + 1));
        Frame();
    }
    // Waits for the deal to end and the human to be due for the opening put-down.
    bool UntilHumanMustPutDown()
    {
        return FramesUntil([this] { return Board(0).IsWaitingForPutDown(); });
    }
    bool UntilHumanMayTake()
    {
        return FramesUntil([this] { return Board(0).IsWaitingForTake(); });
    }
    // Enter on "Abandon this game?", which New Game and F5 ask while a game is in progress.
    void AgreeToAbandon()
    {
        EXPECT_TRUE(m_pApp->IsShown(m_pApp->m_AbandonQuestion)) << "the running game was not asked about";
        Tap(ScanCode::Enter);
    }
    // Lifts the piece of nSlot with a left click there.
    void LiftFrom(int32_t nSlot)
    {
        PointAt(nSlot);
        Input().SetButtons(true, false);
        Frame();
        Input().SetButtons(false, false);
    }
    void PutInto(int32_t nSlot)
    {
        PointAt(nSlot);
        Input().SetButtons(false, true);
        Frame();
        Input().SetButtons(false, false);
    }

private:
    HeadlessPlatform m_Platform;
    std::unique_ptr<GameApp> m_pApp;
};
