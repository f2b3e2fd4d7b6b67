// Keyboard and mouse as the game reads them, driven by SDL events pushed straight in: no window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlInputDevice.h"
#include "platform/sdl/SdlInputState.h"
#include "platform/sdl/SdlScanCodes.h"

namespace {

// Value initialisation leaves the other fields zero, sym and mod among them, so the scancode alone
// tells the input state which key this is.
SDL_Event KeyEvent(SDL_Scancode nScancode, bool bDown, bool bRepeat = false)
{
    SDL_Event event{};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = bRepeat ? 1 : 0;
    event.key.keysym.scancode = nScancode;
    return event;
}

SDL_Event ButtonEvent(uint8_t nButton, bool bDown)
{
    SDL_Event event{};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = nButton;
    return event;
}

// Fills just the relative fields; the absolute position stays 0, so the counts the tests read back
// can come only from xrel and yrel.
SDL_Event MotionEvent(int32_t nX, int32_t nY)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = nX;
    event.motion.yrel = nY;
    return event;
}

// One notch is y of 1 or -1 here; the mouse state reports it scaled, so a y of -1 is read back as
// an nZ of -120.
SDL_Event WheelEvent(int32_t nY)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = nY;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

SDL_Event FocusEvent(bool bGained)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = bGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// The game's devices set up as it sets them up, on a window that has the focus.
struct GameInput {
    std::vector<bool> aCaptures;  // first, so that it outlives the devices that release the capture
    // Shared between the test and SdlInput, so an event handed to this object is what the devices
    // then report.
    std::shared_ptr<SdlInputState> pState = std::make_shared<SdlInputState>();
    SdlInput input{pState};
    std::unique_ptr<InputDevice> pKeyboard;
    std::unique_ptr<InputDevice> pMouse;

    // The order matters. The focus comes before both Acquire calls, which would otherwise return
    // E_INPUT_NOT_IN_FRONT, and each device gets its data format before it is acquired. The
    // capture handler goes in first so that the capture taken during set-up is already recorded
    // when a test starts.
    GameInput()
    {
        // The handler holds the address of this object, so a GameInput has to stay where it was
        // built for as long as the state may call it.
        pState->SetCaptureHandler([this](bool bCaptured) { aCaptures.push_back(bCaptured); });
        pState->HandleEvent(FocusEvent(true));
        EXPECT_EQ(input.CreateDevice(InputDeviceKind::Keyboard, &pKeyboard), S_OK);
        EXPECT_EQ(pKeyboard->SetDataFormat(InputDataFormat::Keyboard), S_OK);
        EXPECT_EQ(pKeyboard->SetCooperativeLevel(0x16), S_OK);
        EXPECT_EQ(pKeyboard->Acquire(), S_OK);
        EXPECT_EQ(input.CreateDevice(InputDeviceKind::Mouse, &pMouse), S_OK);
        EXPECT_EQ(pMouse->SetDataFormat(InputDataFormat::MouseExtended), S_OK);
        EXPECT_EQ(pMouse->SetCooperativeLevel(5), S_OK);
        EXPECT_EQ(pMouse->Acquire(), S_OK);
    }
    void Push(const SDL_Event& event) { pState->HandleEvent(event); }
    // Each call is one read as the game would make it and uses up waiting presses, so the number
    // of calls matters to a test. Without pStatus a failed read fails the test; with it the status
    // goes to the caller, who expects a failure.
    std::vector<uint8_t> ReadKeys(Status* pStatus = nullptr)
    {
        std::vector<uint8_t> aKeys(kKeyboardStateSize, 0);
        const Status hr = pKeyboard->GetDeviceState(kKeyboardStateSize, aKeys.data());
        if (pStatus != nullptr) {
            *pStatus = hr;
        } else {
            EXPECT_EQ(hr, S_OK);
        }
        return aKeys;
    }
    // Works like ReadKeys for the mouse; a read also takes the motion gathered so far, so calling
    // it twice gives the counts once.
    MouseState ReadMouse(Status* pStatus = nullptr)
    {
        MouseState state;
        const Status hr = pMouse->GetDeviceState(sizeof(state), &state);
        if (pStatus != nullptr) {
            *pStatus = hr;
        } else {
            EXPECT_EQ(hr, S_OK);
        }
        return state;
    }
};

}  // namespace

TEST(SdlScanCodes, GameKeysAndKeyGroupsHaveTheirCodes)
{
    // The last two entries pin the answer for keys that have no code: SDL_SCANCODE_UNKNOWN and F24
    // both give 0.
    const std::map<SDL_Scancode, uint8_t> aExpected = {
        {SDL_SCANCODE_UP, 0xC8},      {SDL_SCANCODE_DOWN, 0xD0},        {SDL_SCANCODE_LEFT, 0xCB},
        {SDL_SCANCODE_RIGHT, 0xCD},   {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_C, 0x2E},       {SDL_SCANCODE_M, 0x32},           {SDL_SCANCODE_T, 0x14},
        {SDL_SCANCODE_R, 0x13},       {SDL_SCANCODE_O, 0x18},           {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_Z, 0x2C},       {SDL_SCANCODE_1, 0x02},           {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_F1, 0x3B},      {SDL_SCANCODE_F10, 0x44},         {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F12, 0x58},     {SDL_SCANCODE_LSHIFT, 0x2A},      {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_LCTRL, 0x1D},   {SDL_SCANCODE_RCTRL, 0x9D},       {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_RALT, 0xB8},    {SDL_SCANCODE_KP_ENTER, 0x9C},    {SDL_SCANCODE_KP_0, 0x52},
        {SDL_SCANCODE_KP_7, 0x47},    {SDL_SCANCODE_KP_DIVIDE, 0xB5},   {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3},  {SDL_SCANCODE_HOME, 0xC7},        {SDL_SCANCODE_END, 0xCF},
        {SDL_SCANCODE_PAGEUP, 0xC9},  {SDL_SCANCODE_PAGEDOWN, 0xD1},    {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_GRAVE, 0x29},   {SDL_SCANCODE_SLASH, 0x35},       {SDL_SCANCODE_SEMICOLON, 0x27},
        {SDL_SCANCODE_LGUI, 0xDB},    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_PAUSE, 0xC5},
        {SDL_SCANCODE_UNKNOWN, 0x00}, {SDL_SCANCODE_F24, 0x00},
    };
    for (const auto& [nSdl, nCode] : aExpected) {
        EXPECT_EQ(KeyboardStateCode(nSdl), nCode) << SDL_GetScancodeName(nSdl);
    }
    // Every letter agrees with the game's own letter table.
    for (char c = 'a'; c <= 'z'; ++c) {
        // SDL numbers its letters in alphabetical order, so 'c' becomes SDL_SCANCODE_A + 2. The
        // game's codes follow no such order (A is 0x1E, C is 0x2E), which is why two separate
        // tables have to be held together here.
        EXPECT_EQ(KeyboardStateCode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'))),
                  ScanCodeOfLetter(c))
            << c;
    }
}

TEST(SdlScanCodes, NoTwoKeysShareACodeUnlessTheyAreOneKey)
{
    // Whole groups are listed, not single pairs of keys: a third key given the code of a group
    // makes a different set and fails the test.
    const std::set<std::set<SDL_Scancode>> aIntended = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
    };
    size_t nCount = 0;
    const ScanCodePair* pTable = GetScanCodeTable(&nCount);
    std::map<uint8_t, std::set<SDL_Scancode>> aByCode;
    std::set<SDL_Scancode> aSeen;
    for (size_t i = 0; i < nCount; ++i) {
        // Code 0 is what KeyboardStateCode returns for a key without a code, so an entry carrying
        // it could not be told from a missing one.
        EXPECT_NE(pTable[i].nCode, 0) << SDL_GetScancodeName(pTable[i].nSdl);
        // The second member of insert's result is false when the scancode was already in the set,
        // which marks a key listed twice.
        EXPECT_TRUE(aSeen.insert(pTable[i].nSdl).second)
            << "listed twice: " << SDL_GetScancodeName(pTable[i].nSdl);
        aByCode[pTable[i].nCode].insert(pTable[i].nSdl);
    }
    for (const auto& [nCode, aKeys] : aByCode) {
        // A code with one key needs no check; a shared one has to match a group in aIntended
        // exactly.
        if (aKeys.size() > 1) {
            EXPECT_TRUE(aIntended.count(aKeys) == 1) << "code " << int(nCode) << " is shared";
        }
    }
    EXPECT_GE(nCount, 120u);  // the main block, function keys, keypad, navigation and media keys
}

// A held key makes SDL send further key-down events marked as repeats. They must neither add
// presses nor bring a released key back.
TEST(SdlInput, HeldKeysReadDownUntilReleasedAndRepeatsChangeNothing)
{
    GameInput game;
    game.Push(KeyEvent(SDL_SCANCODE_C, true));
    EXPECT_EQ(game.ReadKeys()[ScanCode::C], 0x80);
    game.Push(KeyEvent(SDL_SCANCODE_C, true, true));
    EXPECT_EQ(game.ReadKeys()[ScanCode::C], 0x80);
    game.Push(KeyEvent(SDL_SCANCODE_C, false));
    // If this counted as a press the key would stay down, as no further release follows it.
    game.Push(KeyEvent(SDL_SCANCODE_C, true, true));  // a late repeat after the release
    const std::vector<uint8_t> aKeys = game.ReadKeys();
    EXPECT_EQ(aKeys[ScanCode::C], 0);
    // Looks at the whole array, so an event that set some other key's byte is caught too.
    for (size_t i = 0; i < aKeys.size(); ++i) {
        EXPECT_EQ(aKeys[i], 0) << i;
    }
}

// Press and release both arrive before the first read, so the current key state alone would show
// nothing. The press has to be kept for one read and then be gone. Keys and buttons are read in
// turn, which also shows that reading one device does not use up the other's press.
TEST(SdlInput, QuickTapsBetweenTwoReadsReadDownOnce)
{
    GameInput game;
    game.Push(KeyEvent(SDL_SCANCODE_T, true));
    game.Push(KeyEvent(SDL_SCANCODE_T, false));
    game.Push(ButtonEvent(SDL_BUTTON_RIGHT, true));
    game.Push(ButtonEvent(SDL_BUTTON_RIGHT, false));
    EXPECT_EQ(game.ReadKeys()[ScanCode::T], 0x80);
    EXPECT_EQ(game.ReadMouse().aButtons[1], 0x80);
    EXPECT_EQ(game.ReadKeys()[ScanCode::T], 0);
    EXPECT_EQ(game.ReadMouse().aButtons[1], 0);
}

// Several presses made during one slow frame come out one per read, in the order they were made,
// and a key pressed twice reads up between its two presses: each still counts as the game counts.
TEST(SdlInput, PressesDuringASlowFrameReadOnePerReadInTheirOrder)
{
    struct Case {
        const char* szName;
        std::vector<std::pair<SDL_Scancode, bool>> aEvents;  // all between two reads
        std::vector<std::set<uint8_t>> aReads;               // the keys down in each read after them
    };
    // In "one key twice" the T reads down, up, down, up: without the empty read between them the
    // two presses would look like one long one. In the last case Escape takes the first read, and
    // C, which is not released, stays down in both reads after it.
    const Case aCases[] = {
        {"three taps",
         {{SDL_SCANCODE_ESCAPE, true},
          {SDL_SCANCODE_ESCAPE, false},
          {SDL_SCANCODE_UP, true},
          {SDL_SCANCODE_UP, false},
          {SDL_SCANCODE_RETURN, true},
          {SDL_SCANCODE_RETURN, false}},
         {{ScanCode::Escape}, {ScanCode::Up}, {ScanCode::Enter}, {}}},
        {"one key twice",
         {{SDL_SCANCODE_T, true}, {SDL_SCANCODE_T, false}, {SDL_SCANCODE_T, true}, {SDL_SCANCODE_T, false}},
         {{ScanCode::T}, {}, {ScanCode::T}, {}}},
        {"a tap, then a key held",
         {{SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_ESCAPE, false}, {SDL_SCANCODE_C, true}},
         {{ScanCode::Escape}, {ScanCode::C}, {ScanCode::C}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        GameInput game;
        // The whole list goes in before the first read, which is what a slow frame does to the
        // game.
        for (const auto& [nScancode, bDown] : c.aEvents) {
            game.Push(KeyEvent(nScancode, bDown));
        }
        for (const std::set<uint8_t>& down : c.aReads) {
            const std::vector<uint8_t> aKeys = game.ReadKeys();
            // Collects the index of each nonzero byte, so the comparison fails on a key too many
            // as well as on one missing.
            std::set<uint8_t> read;
            for (size_t i = 0; i < aKeys.size(); ++i) {
                if (aKeys[i] != 0) {
                    read.insert(static_cast<uint8_t>(i));
                }
            }
            EXPECT_EQ(read, down);
        }
    }
}

// The two motions add up to 5 + 7 = 12 across and -3 + 10 = 7 down, and the wheel step of -1
// becomes -120.
TEST(SdlInput, MouseCountsAccumulateBetweenReadsWithButtonsInTheirBytes)
{
    GameInput game;
    game.Push(MotionEvent(5, -3));
    game.Push(MotionEvent(7, 10));
    game.Push(WheelEvent(-1));
    // SDL counts left, middle, right as 1, 2, 3, while the state keeps right in byte 1 and middle
    // in byte 2, so the byte is not simply the SDL number less one.
    const struct {
        uint8_t nSdl;
        size_t nByte;
    } aButtons[] = {{SDL_BUTTON_LEFT, 0},
                    {SDL_BUTTON_RIGHT, 1},
                    {SDL_BUTTON_MIDDLE, 2},
                    {SDL_BUTTON_X1, 3},
                    {SDL_BUTTON_X2, 4}};
    for (const auto& button : aButtons) {
        game.Push(ButtonEvent(button.nSdl, true));
        const MouseState state = game.ReadMouse();
        // Covers all eight button bytes, so the three beyond the fifth button have to stay 0.
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(state.aButtons[i], i == button.nByte ? 0x80 : 0) << int(button.nSdl) << " byte " << i;
        }
        game.Push(ButtonEvent(button.nSdl, false));
        // Takes the release, so that the next button is seen down alone; the state it returns is
        // not needed.
        game.ReadMouse();
        // The motion was pushed before the loop, so it shows up in the first read, the one for the
        // left button.
        if (button.nSdl == SDL_BUTTON_LEFT) {
            EXPECT_EQ(state.nX, 12);
            EXPECT_EQ(state.nY, 7);
            EXPECT_EQ(state.nZ, -120);
        } else {
            EXPECT_EQ(state.nX, 0);  // counted afresh after each read
        }
    }
}

TEST(SdlInput, ReadsFailWhileAnotherWindowIsInFrontAndWorkAgainAfterAcquiring)
{
    GameInput game;
    // Two devices were acquired, yet the capture was asked for once.
    EXPECT_EQ(game.aCaptures, (std::vector<bool>{true}));
    // R is still held when the focus goes, and no key-up event follows in this test; the state has
    // to let go of it by itself for the check near the end to pass.
    game.Push(KeyEvent(SDL_SCANCODE_R, true));
    game.Push(FocusEvent(false));
    EXPECT_EQ(game.aCaptures, (std::vector<bool>{true, false}));  // the pointer is given back
    Status hr = S_OK;
    game.ReadKeys(&hr);
    EXPECT_EQ(hr, E_INPUT_NOT_ACQUIRED);
    game.ReadMouse(&hr);
    EXPECT_EQ(hr, E_INPUT_NOT_ACQUIRED);
    EXPECT_EQ(game.pKeyboard->Acquire(), E_INPUT_NOT_IN_FRONT);
    EXPECT_EQ(game.pMouse->Acquire(), E_INPUT_NOT_IN_FRONT);

    game.Push(FocusEvent(true));
    game.ReadKeys(&hr);
    EXPECT_EQ(hr, E_INPUT_NOT_ACQUIRED);  // the acquisition was lost with the focus
    EXPECT_EQ(game.pKeyboard->Acquire(), S_OK);
    EXPECT_EQ(game.pMouse->Acquire(), S_OK);
    // Acquiring both devices again adds a single true, as at the start.
    EXPECT_EQ(game.aCaptures, (std::vector<bool>{true, false, true}));
    game.Push(MotionEvent(3, 4));
    EXPECT_EQ(game.ReadKeys()[ScanCode::R], 0);  // the key went up while away
    EXPECT_EQ(game.ReadMouse().nX, 3);
}

TEST(SdlInput, DevicesRefuseWhatTheyCannotDo)
{
    auto pState = std::make_shared<SdlInputState>();
    // The focus is given first, so the refusal of Acquire below comes from the missing data format
    // and not from the window being behind another.
    pState->SetFocus(true);
    SdlInput input(pState);
    std::unique_ptr<InputDevice> pKeyboard;
    std::unique_ptr<InputDevice> pMouse;
    ASSERT_EQ(input.CreateDevice(InputDeviceKind::Keyboard, &pKeyboard), S_OK);
    ASSERT_EQ(input.CreateDevice(InputDeviceKind::Mouse, &pMouse), S_OK);
    EXPECT_EQ(pKeyboard->Acquire(), E_INPUT_INVALID_ARG);  // no data format yet
    EXPECT_EQ(pKeyboard->SetDataFormat(InputDataFormat::MouseExtended), E_INPUT_INVALID_ARG);
    EXPECT_EQ(pMouse->SetDataFormat(InputDataFormat::Keyboard), E_INPUT_INVALID_ARG);
    // In turn: no flags, both sharing modes at once, a sharing mode without foreground or
    // background, foreground and background together, and a bit outside the known flags added to
    // 5, the level GameInput's mouse is accepted with.
    const uint32_t aBadLevels[] = {0, kInputExclusive | kInputNonExclusive | kInputForeground,
                                   kInputExclusive, kInputForeground | kInputBackground | kInputNonExclusive,
                                   0x100 | 5};
    for (const uint32_t nFlags : aBadLevels) {
        EXPECT_EQ(pMouse->SetCooperativeLevel(nFlags), E_INPUT_INVALID_ARG) << nFlags;
    }
    ASSERT_EQ(pKeyboard->SetDataFormat(InputDataFormat::Keyboard), S_OK);
    // Succeeds although no cooperative level was set on this keyboard: the data format is the one
    // thing Acquire insists on here besides the focus.
    ASSERT_EQ(pKeyboard->Acquire(), S_OK);
    // A buffer shorter than the key array is refused as a bad argument even though the keyboard is
    // acquired.
    uint8_t aSmall[20] = {};
    EXPECT_EQ(pKeyboard->GetDeviceState(sizeof(aSmall), aSmall), E_INPUT_INVALID_ARG);
    EXPECT_EQ(pKeyboard->Unacquire(), S_OK);
    uint8_t aKeys[256] = {};
    EXPECT_EQ(pKeyboard->GetDeviceState(sizeof(aKeys), aKeys), E_INPUT_NOT_ACQUIRED);
}
