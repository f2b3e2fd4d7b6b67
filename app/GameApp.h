#pragma once
// The application object: every piece of game state and the framework's callbacks.
//
// Files by topic:
//   GameApp.cpp          construction, settings and preferences, start-up, shutdown, window
//                        messages, the flights
//   GameApp_Input.cpp    keyboard and mouse, the typed word
//   GameApp_Frame.cpp    the per-frame update: its steps, camera and hand control, the human's
//                        moves, the quiet points a game is saved at
//   GameApp_Pages.cpp    which page stands in front, and the frame's keys for it
//   GameApp_Draw.cpp     the scene
//   GameApp_Overlay.cpp  the text over the scene: the fixed texts, the page in front, the status line
//   GameApp_Device.cpp   device objects, fixed render states, font; the game a device starts with:
//                        a new deal, the saved game resumed, or the game kept over a change of device
//   GameApp_Sound.cpp    the sounds: the hidden word's and the table's
//   GameApp_Status.cpp   following the table, the status line
//   GameApp_NewGame.cpp  replacing the running game, stopping its threads, the end of a game
//   GameApp_Abandon.cpp  asking before a game in progress is given up for a new one
//   GameApp_Hint.cpp     the hint keys H and W and the hint on the status line
//   GameApp_Players.cpp  the name plates over the racks and the news of the computers' put-downs
//   GameApp_Keyboard.cpp the rack by keyboard (arrows, Space, the sort keys) and the answers to
//                        keys that did nothing
//
// Threads: the dealing thread and the turn threads work on m_Table and m_pBoards; the flight
// threads move m_Camera, m_fCameraPitch and m_fCameraYaw under m_CameraMutex. Every one of them is
// stopped and joined before what it touches goes away (new game, device change, shutdown, destruction).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/AbandonQuestion.h"
#include "app/DisplayPage.h"
#include "app/GameSaveFile.h"
#include "app/GameSummary.h"
#include "app/HelpPage.h"
#include "app/Hint.h"
#include "app/InputState.h"
#include "app/KeyAnswers.h"
#include "app/KeyEdge.h"
#include "app/Menu.h"
#include "app/OverlayCanvas.h"
#include "app/Page.h"
#include "app/Preferences.h"
#include "app/RulesPage.h"
#include "app/Statistics.h"
#include "app/StatisticsPage.h"
#include "app/StatusLine.h"
#include "app/StatusNotice.h"
#include "app/TableWatch.h"
#include "core/Atomic.h"
#include "game/GameCapture.h"
#include "game/GameTable.h"
#include "game/PlayerBoard.h"
#include "models/MeshReadAhead.h"
#include "models/Model.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "view/Camera.h"
#include "view/CameraRig.h"
#include "view/FlightThreads.h"
#include "view/Hand.h"
#include "view/PutDownMoves.h"

// The overlay's font at the normal text size: "TimesRoman", 20 pixels high, bold, anti-aliased;
// fScale times as high for a larger text size.
FontDescription OverlayFont(float fScale = 1.0f);

class GameApp : public Application {
public:
    explicit GameApp(Platform& platform);
    ~GameApp() override;

    Status AcceptDevice(const DeviceCaps& caps, uint32_t nBehaviour, uint32_t nFormat) override;
    Status InitApp() override;
    Status LoadDeviceObjects() override;
    Status SetUpDeviceState() override;
    Status UpdateFrame() override;
    // Every move of the game's own runs on a worker thread that pauses in GameSleep, and each pause
    // wakes the frame loop; input arrives as events. So the frame loop may sleep when still; a
    // notice on the status line runs out at a time of its own, to which the sleep is cut short.
    bool IsAnimating() const override;
    int32_t MillisecondsUntilChange() const override;
    std::vector<std::string> PicturesToReadAhead() const override;
    std::vector<FontDescription> FontsToReadAhead() const override;
    Status DrawFrame() override;
    Status DropDeviceState() override;
    Status FreeDeviceObjects() override;
    Status ShutDownApp() override;
    intptr_t HandleMessage(const WindowMessage& message) override;

    void LoadSettings();
    void SaveSettings();
    // After every change of device or reset: stores the display settings when they changed.
    void StoreDisplayWhenChanged();
    // Stores a choice of the player and puts it into effect.
    void SetPreference(Preference preference, int32_t nValue);

    Status InitInput();
    void ReadInput();
    void FreeInput();
    Status InitSound();

    // Replaces the running game by a new one for m_nPlayers players.
    void NewGame();
    // New Game (menu) and F5: a new game for nPlayers, once the player has agreed to give up a
    // game in progress. bChosenInMenu stores the count as the player's choice.
    void RequestNewGame(int32_t nPlayers, bool bChosenInMenu);
    // Dealt and neither won nor stalled on an empty stock.
    bool IsGameInProgress() const;
    // What a capture of the game now reads: the table, the boards, the hand and the hints.
    CaptureInput CurrentGame();
    Status ApplyCamera(const Camera& camera);
    Status DrawOverlay();
    // The overlay's scale this frame (1, 1.5 or 2) and its font (GameApp_Overlay.cpp).
    float OverlayScale() const;
    TextFont* OverlayFontFor(float* pScale);
    // What the status line shows this frame; reads the human's board under its lock.
    StatusState GatherStatus() const;

    // Stops and joins the dealing thread, every turn thread and every flight.
    void StopWorkers();
    // The camera as a flight sees it.
    CameraRig GetCameraRig();
    std::mutex& GetCameraMutex() { return m_CameraMutex; }
    FlightThreads& GetFlights() { return m_Flights; }
    const DisplayPage& GetDisplayPage() const { return m_DisplayPage; }
    // Whether the page stands in front.
    bool IsShown(const Page& page) const { return m_pFrontPage == &page; }

    int32_t m_bPaintLoading = 1;
    std::unique_ptr<TextFont> m_pFont;
    std::unique_ptr<TextFont> m_apLargerFonts[2];  // 1.5 and 2 times the normal height, once chosen
    bool m_abLargerFontFailed[2] = {false, false};
    std::unique_ptr<InputSystem> m_pInput;
    std::unique_ptr<InputDevice> m_pKeyboard;
    std::unique_ptr<InputDevice> m_pMouse;
    InputState m_Input{};
    std::unique_ptr<SoundManager> m_pMusicManager;
    std::unique_ptr<SoundSegment> m_pBounce;
    std::unique_ptr<SoundSegment> m_pTakeSound;
    std::unique_ptr<SoundSegment> m_pPutDownSound;
    std::unique_ptr<SoundSegment> m_pWinSound;
    std::unique_ptr<SoundSegment> m_pLossSound;
    float m_fCameraPitch = 0.0f;  // radians; guarded by m_CameraMutex
    float m_fCameraYaw = 0.0f;    // radians; guarded by m_CameraMutex
    int32_t m_bQuit = 0;
    MeshReadAhead m_MeshReadAhead;  // the table and the hand, read while the start-up notice stands
    Model m_TableModel;
    Camera m_Camera;  // guarded by m_CameraMutex
    Hand m_Hand;
    GameTable m_Table;
    PutDownMoves m_PutDownMoves;  // the put-down pieces on the felt; main thread only
    std::unique_ptr<PlayerBoard[]> m_pBoards;
    int32_t m_nPlayers = 0;
    int32_t m_nHuman = 0;
    AtomicInt32 m_nWinner = -1;
    int32_t m_nTyped = 0;
    char m_szTyped[9] = {};
    char m_szWord[9] = "zegulkaz";
    int32_t m_bFreeCamera = 0;
    Preferences m_Preferences;
    Menu m_Menu;
    KeyEdge m_EscKey;
    KeyEdge m_HomeKey;
    KeyEdge m_OrderKey;
    KeyEdge m_NewGameKey;
    KeyEdge m_HintKey;
    KeyEdge m_WinLayoutKey;
    int32_t m_bMenu = 0;  // the menu is in front; set by ShowPage alone, as m_bHelp is
    // The menu's and the keys' state under the names the rest of the game reads.
    int32_t& m_nMenuItem = m_Menu.m_nItem;
    int32_t& m_nMenuPlayers = m_Menu.m_nPlayers;
    int32_t& m_nMenuKeyFrames = m_Menu.m_KeyEdge.m_nFrames;
    int32_t& m_nEscFrames = m_EscKey.m_nFrames;
    int32_t& m_nHomeKeyFrames = m_HomeKey.m_nFrames;
    int32_t& m_nOrderKeyFrames = m_OrderKey.m_nFrames;
    int32_t m_bHelp = 0;  // the help page is in front
    AtomicInt32 m_bCameraFlight = 0;
    int32_t m_bLoading = 1;
    Statistics m_Statistics;
    GameSaveFile m_SaveFile;
    bool m_bGameOver = false;  // the game's end has been counted
    int32_t m_nGame = 0;       // the running game's number, which its end is counted under
    HelpPage m_HelpPage;
    RulesPage m_RulesPage;
    StatisticsPage m_StatisticsPage{m_Statistics};
    AbandonQuestion m_AbandonQuestion{
        [this](const AbandonQuestion::NewGame& newGame) { AbandonGame(newGame); }};
    int32_t m_nHints = 0;            // hints asked for in this game; a win without any is counted apart
    std::string m_sHint;             // the hint on the status line, while the state it was given for lasts
    std::string m_sAnnouncedStatus;  // the status line last given to the platform (AnnounceStatus)

private:
    // Frame steps, in their order; those that return true end the frame's update there.
    // F2 opens the display page; a page whose game GoesUnheard has the frame's keys.
    bool UnheardPageStep();
    void OrderKeyStep();
    bool WinCheckStep();
    // Esc, the page in front and F5; true when the rest of the frame waits.
    bool PageKeysStep();
    void DealingEndedStep();
    void HomeKeyStep();
    void CameraControl();
    void ZoomStep(int32_t nDy);
    void OrbitStep(int32_t nDx, int32_t nDy);
    void HandControl();
    int32_t MoveHand(int32_t nDx, int32_t nDy);
    enum class HumanMove { None, Took, PutDown };
    HumanMove HumanTurnStep();
    // The rack by keyboard and the right button's swap (see GameApp_Keyboard.cpp).
    void ArrowKeysStep();
    void SpaceKeyStep(PlayerBoard& board, int32_t nSlot);
    void SortKeysStep();
    // The rack's presses of a frame in which the hand does not move, so none acts afterwards.
    void UseUpRackKeys();
    void RightButtonStep(PlayerBoard& board, int32_t nSlot);
    // T and R pressed this frame that did nothing get their answer.
    void AnswerTurnKeys(bool bTakePressed, bool bPutDownPressed, HumanMove move);
    void AnswerIgnoredKey(GameKey key);
    void QuietPointStep();
    // The game a change of device goes on with: the game as it stands when it is at a quiet point,
    // else the last quiet point saved. False when neither is there.
    bool GameToKeep(SavedGame* pGame);
    void EndGame(GameEnd end);
    void StartNewGame(int32_t nPlayers, bool bChosenInMenu);
    // Enter on the abandon question: the game in progress counts as abandoned.
    void AbandonGame(const AbandonQuestion::NewGame& newGame);

    // The pages (GameApp_Pages.cpp). ShowPage(nullptr) leaves the bare game.
    void ShowPage(Page* pPage);
    GameBeneath FrontBeneath() const;
    // The page in front takes the keys; false when it has gone.
    bool StepFrontPage(const PageKeys& keys);
    // Esc's press; "Menu" goes out on every frame the key is down.
    bool EscapeStep();
    // The keys a page reads this frame, Esc counted now.
    PageKeys FramePageKeys();
    void GamePlaysItselfFrame();
    // The game under a page that has every key: all of it but the player's keys, whose presses are
    // used up unread.
    void GameGoesUnheardFrame();
    void OpenMenu();
    void MenuChosen(MenuChoice choice);
    // H and W (see GameApp_Hint.cpp); a hint given for one state goes when the state changes.
    void ExpireHintStep();
    void HintKeysStep();
    // The human's pieces on the board and in the hand; the caller holds the board's lock.
    std::vector<int32_t> HumanPieces() const;
    // Asks the evaluator for the state the human is in and shows the answer; false when H has no
    // answer in this state. *pHint is the answer.
    bool GiveHint(Hint* pHint);
    void LayOutHintedWin();
    void ForgetHint();
    bool IsHintShown(const StatusState& state) const { return !m_sHint.empty() && state == m_HintState; }
    bool ResumeSavedGame();
    void ResumeGame(const SavedGame& saved);

    void ReadWordLetter();
    void ClearMouseBlock();  // the 20 bytes of motion and buttons
    void DrawStatusLine(OverlayCanvas& canvas);
    // How the running game's computers play (they all play alike).
    ComputerLevel ComputersLevel() const;
    // The finished game as the summary tells it.
    GameResult CurrentResult() const;
    // The summary's panel, once the flight to the winner has landed and no page stands in front.
    void DrawSummary(OverlayCanvas& canvas);
    // The players in view (GameApp_Players.cpp).
    void FollowPutDownNews(int32_t nPutDowns);
    bool IsActing(int32_t nPlayer) const;
    void DrawNamePlates(OverlayCanvas& canvas);
    void DrawPutDownNews(OverlayCanvas& canvas, int32_t nStatusTop);
    // Notices the table's takes and put-downs since the last frame and plays their sounds.
    void FollowTableStep();
    void PlaySound(const std::unique_ptr<SoundSegment>& pSound);
    void LoadTableSounds();
    void DrawPutDowns(Device* pDevice);

    void ApplyPreferences();
    void StartFlight(FlightThreads::FlightProc fnProc);
    void MakeBoards(int32_t nPlayers);
    void StopGameThreads();
    void ReleaseGameMeshes();
    bool HasGame() const { return m_pBoards != nullptr; }

    // First frames of a press for the keys whose own action reads them held.
    KeyEdge m_TakeKey;
    KeyEdge m_PutDownKey;
    KeyEdge m_RightButton;
    KeyEdge m_SpaceKey;
    KeyEdge m_SortByColourKey;
    KeyEdge m_SortByValueKey;
    KeyEdge m_aArrowKeys[4];  // left, right, up, down over the rack
    StatusNotice m_Notice;
    // "Computer 2 put down the blue 7" from that put-down until the human's take or the game's end.
    std::string m_sNews;
    std::vector<std::string> m_asSummary;  // the finished game in words; empty while it runs
    Matrix4 m_View;                        // the camera of the frame drawn last, for the name plates
    Matrix4 m_Projection;
    // Set when T has woken the human's thread, until that thread asks for the put-down: the taken
    // piece may already stand on the board by then, and a second T must not take again.
    bool m_bTakePending = false;
    // Set by a put-down that leaves the human's board winning, until the win is taken in: the
    // human's thread finds the win when it wakes, the next frame's update takes it in.
    bool m_bHumanWinPending = false;
    // Enter and Delete act once a press, whichever page reads them this frame.
    KeyEdge m_EnterKey;
    KeyEdge m_DeleteKey;
    KeyEdge m_DisplayKey;  // F2
    bool m_bEnterPressed = false;
    bool m_bDeletePressed = false;
    DisplayPage m_DisplayPage{m_Platform};
    Page* m_pFrontPage = nullptr;     // the page over the game, or none
    DisplaySettings m_StoredDisplay;  // what the settings store holds of the display
    TableWatch m_TableWatch;
    StatusState m_HintState;  // what the status line stood at when m_sHint was given
    std::mutex m_CameraMutex;
    FlightThreads m_Flights;  // declared after what the flights move, so it goes first
    bool m_bShutDown = false;
};
