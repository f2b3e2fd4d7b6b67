#include "app/GameApp.h"

#include <cstring>

#include "core/Trace.h"
#include "platform/Platform.h"

namespace {
constexpr uint32_t kKeyboardCooperation = kInputNonExclusive | kInputForeground | kInputNoWinKey;  // 0x16
constexpr uint32_t kMouseCooperation = kInputExclusive | kInputForeground;                         // 5

int32_t IsDown(uint8_t nByte)
{
    return (nByte & 0x80) != 0 ? 1 : 0;
}

// Creates one device and sets it up; traces the call that failed and returns its code.
Status CreateInputDevice(InputSystem& system, InputDeviceKind kind, InputDataFormat format,
                         uint32_t nCooperation, std::unique_ptr<InputDevice>* ppDevice)
{
    Status hr = system.CreateDevice(kind, ppDevice);
    if (Failed(hr) || !*ppDevice) {
        hr = Failed(hr) ? hr : E_FAIL;
        TRACE_FAILURE(hr, "CreateDevice");
        return hr;
    }
    hr = (*ppDevice)->SetDataFormat(format);
    if (Failed(hr)) {
        TRACE_FAILURE(hr, "SetDataFormat");
        return hr;
    }
    hr = (*ppDevice)->SetCooperativeLevel(nCooperation);
    if (Failed(hr)) {
        TRACE_FAILURE(hr, "SetCooperativeLevel");
        return hr;
    }
    (*ppDevice)->Acquire();  // fails while the window is not in front; reads acquire again
    return S_OK;
}
}  // namespace

Status GameApp::InitInput()
{
    Status hr = m_Platform.CreateInputSystem(&m_pInput);
    if (Failed(hr) || !m_pInput) {
        hr = Failed(hr) ? hr : E_FAIL;
        TRACE_FAILURE(hr, "DirectInput8Create");
        return hr;
    }
    hr = CreateInputDevice(*m_pInput, InputDeviceKind::Keyboard, InputDataFormat::Keyboard,
                           kKeyboardCooperation, &m_pKeyboard);
    if (Failed(hr)) {
        return hr;
    }
    return CreateInputDevice(*m_pInput, InputDeviceKind::Mouse, InputDataFormat::MouseExtended,
                             kMouseCooperation, &m_pMouse);
}

void GameApp::ReadInput()
{
    if (!m_pKeyboard) {
        return;
    }
    std::memset(m_Input.keys, 0, sizeof(m_Input.keys));
    if (Failed(m_pKeyboard->GetDeviceState(sizeof(m_Input.keys), m_Input.keys))) {
        m_pKeyboard->Acquire();
        ClearMouseBlock();  // no stale motion moves the hand while the window is in the background
        return;
    }
    if (m_pMouse) {
        ClearMouseBlock();
        MouseState mouse;
        if (Failed(m_pMouse->GetDeviceState(sizeof(mouse), &mouse))) {
            m_pMouse->Acquire();
            return;
        }
        m_Input.mouseX = mouse.nX;
        m_Input.mouseY = mouse.nY;
        m_Input.mouseZ = mouse.nZ;
        std::memcpy(m_Input.buttons, mouse.aButtons, sizeof(m_Input.buttons));
    }
    const uint8_t* keys = m_Input.keys;
    m_Input.up = IsDown(keys[ScanCode::Up]);
    m_Input.down = IsDown(keys[ScanCode::Down]);
    m_Input.left = IsDown(keys[ScanCode::Left]);
    m_Input.right = IsDown(keys[ScanCode::Right]);
    m_Input.escape = IsDown(keys[ScanCode::Escape]);
    m_Input.enter = IsDown(keys[ScanCode::Enter]);
    m_Input.keyC = IsDown(keys[ScanCode::C]);
    m_Input.keyM = IsDown(keys[ScanCode::M]);
    m_Input.keyT = IsDown(keys[ScanCode::T]);
    m_Input.keyR = IsDown(keys[ScanCode::R]);
    m_Input.keyO = IsDown(keys[ScanCode::O]);
    m_Input.keyF2 = IsDown(keys[ScanCode::F2]);
    m_Input.keyF5 = IsDown(keys[ScanCode::F5]);
    m_Input.keyDelete = IsDown(keys[ScanCode::Delete]);
    // Neither H nor W is a letter of the word, so a hint never types part of it.
    m_Input.keyH = IsDown(keys[ScanCode::H]);
    m_Input.keyW = IsDown(keys[ScanCode::W]);
    // Nor are I and P, the keys either side of O that sort the rack.
    m_Input.keySpace = IsDown(keys[ScanCode::Space]);
    m_Input.keyI = IsDown(keys[ScanCode::I]);
    m_Input.keyP = IsDown(keys[ScanCode::P]);
    m_Input.leftButton = IsDown(m_Input.buttons[0]);
    m_Input.rightButton = IsDown(m_Input.buttons[1]);
    ReadWordLetter();
}

void GameApp::ClearMouseBlock()
{
    m_Input.mouseX = 0;
    m_Input.mouseY = 0;
    m_Input.mouseZ = 0;
    std::memset(m_Input.buttons, 0, sizeof(m_Input.buttons));
}

// The first of the word's distinct letters whose key is down is this frame's only candidate; it
// counts when it stands at the next position (a letter that occurs twice, at either of its).
void GameApp::ReadWordLetter()
{
    char cCandidate = 0;
    for (int32_t i = 0; i < 8 && cCandidate == 0; ++i) {
        const char c = m_szWord[i];
        if (std::memchr(m_szWord, c, static_cast<size_t>(i)) == nullptr &&
            IsDown(m_Input.keys[ScanCodeOfLetter(c)])) {
            cCandidate = c;
        }
    }
    if (cCandidate != 0 && m_nTyped < 8 && m_szWord[m_nTyped] == cCandidate) {
        m_szTyped[m_nTyped] = cCandidate;
        ++m_nTyped;
    }
    if (m_nTyped == 8) {
        m_szTyped[8] = '\0';
        if (std::strcmp(m_szTyped, m_szWord) == 0) {
            m_bFreeCamera = m_bFreeCamera ? 0 : 1;
            PlaySound(m_pBounce);
        }
        m_nTyped = 0;
    }
}

void GameApp::FreeInput()
{
    m_pKeyboard.reset();
    m_pMouse.reset();
    m_pInput.reset();
}
