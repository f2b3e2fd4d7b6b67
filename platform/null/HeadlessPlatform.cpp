/*
 * Plays the platform's part for an Application by calling its slots directly and noting the device
 * and application ones in m_aSlots. CreateWindowAndDevice opens, Frame runs one pass, and
 * CloseWindow takes everything down in the reverse order. A device exists from CreateDevice to
 * ReleaseDevice, and a change of device passes through both. Input and sound state is shared with
 * the objects handed out, so tests can script and inspect it from here.
 */
#include "platform/null/HeadlessPlatform.h"

#include "platform/null/ScriptedInput.h"
#include "platform/null/SilentSoundManager.h"

HeadlessPlatform::HeadlessPlatform()
    : m_pInput(std::make_shared<ScriptedInputState>()), m_pSound(std::make_shared<SilentSoundLog>())
{
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::SetBackBufferSize(int32_t nWidth, int32_t nHeight)
{
    m_nBackBufferWidth = nWidth;
    m_nBackBufferHeight = nHeight;
}

// If a slot fails the device stays in place, so a later CloseWindow still runs the drop and free
// slots on it.
Status HeadlessPlatform::CreateDevice(Application& app)
{
    m_pDevice = std::make_unique<RecordingDevice>();
    // Set on each new device, so the choice outlasts a change of device.
    m_pDevice->SetFontCreationFails(m_bFontCreationFails);
    m_pDevice->SetAnyFileMakesTexture(true);
    app.SetDevice(m_pDevice.get());
    app.SetBackBufferSize(m_nBackBufferWidth, m_nBackBufferHeight);
    // Each slot is noted before its call, so one that fails is listed too.
    m_aSlots.push_back(kCallLoadDeviceObjects);
    const Status hr = app.LoadDeviceObjects();
    if (Failed(hr)) {
        return hr;
    }
    m_aSlots.push_back(kCallSetUpDeviceState);
    return app.SetUpDeviceState();
}

void HeadlessPlatform::ReleaseDevice(Application& app)
{
    // The application lets go of its pointer before the device is destroyed.
    app.SetDevice(nullptr);
    m_pDevice.reset();
}

Status HeadlessPlatform::CreateWindowAndDevice(Application& app)
{
    // The client size is in place before InitApp runs, so the application can use it there.
    app.SetClientSize(m_nBackBufferWidth, m_nBackBufferHeight);
    m_aSlots.push_back(kCallInitApp);
    const Status hr = app.InitApp();
    if (Failed(hr)) {
        return hr;
    }
    return CreateDevice(app);
}

int32_t HeadlessPlatform::RunLoop(Application& app)
{
    for (int32_t i = 0; i < m_nMaxLoopFrames && !m_bClosed; ++i) {
        // A failed frame closes the application, which also ends the loop through m_bClosed; the
        // return value is still 0.
        if (Failed(Frame(app))) {
            CloseWindow(app);
        }
        app.HandleMessage(WindowMessage{});
    }
    return 0;
}

intptr_t HeadlessPlatform::DefaultHandleMessage(Application& app, const WindowMessage& message)
{
    if (message.type == MessageType::Close) {
        CloseWindow(app);
    }
    return 0;
}

void HeadlessPlatform::CloseWindow(Application& app)
{
    // m_bClosing stops a second run when a slot called below closes the window again; m_bClosed is
    // set only after ShutDownApp returns.
    if (m_bClosed || m_bClosing) {
        return;
    }
    m_bClosing = true;
    // There is no device if InitApp failed; then only ShutDownApp runs.
    if (m_pDevice) {
        m_aSlots.push_back(kCallDropDeviceState);
        app.DropDeviceState();
        m_aSlots.push_back(kCallFreeDeviceObjects);
        app.FreeDeviceObjects();
        ReleaseDevice(app);
    }
    m_aSlots.push_back(kCallShutDownApp);
    app.ShutDownApp();
    m_bClosed = true;
}

void HeadlessPlatform::SendPaint(Application& app)
{
    app.HandleMessage(WindowMessage{MessageType::Paint, 0, 0});
}

void HeadlessPlatform::DrawWindowNotice(const char* szText)
{
    m_aNotices.emplace_back(szText);
}

Status HeadlessPlatform::CreateInputSystem(std::unique_ptr<InputSystem>* ppInput)
{
    // Cleared first, so a failure leaves the caller with null.
    ppInput->reset();
    if (m_pInput->bFailCreateSystem) {
        return E_FAIL;
    }
    *ppInput = std::make_unique<ScriptedInput>(m_pInput);
    return S_OK;
}

std::unique_ptr<SoundManager> HeadlessPlatform::CreateSoundManager()
{
    return std::make_unique<SilentSoundManager>(m_pSound);
}

// DrawFrame runs even when UpdateFrame failed. A failed update or draw does not hold back a
// pending change of display either.
Status HeadlessPlatform::Frame(Application& app)
{
    const Status hrUpdate = app.UpdateFrame();
    const Status hrDraw = app.DrawFrame();
    Status hrChange = S_OK;
    if (m_bDisplayChangePending && !m_bClosed) {
        // Cleared before ChangeDevice, so a request made from the slots it calls waits for the
        // next frame.
        m_bDisplayChangePending = false;
        m_Display = m_PendingDisplay;
        ++m_nDisplayChanges;
        hrChange = ChangeDevice(app);
    }
    // The earliest failure wins: update, then draw, then the change of display.
    return Failed(hrUpdate) ? hrUpdate : Failed(hrDraw) ? hrDraw : hrChange;
}

void HeadlessPlatform::SetOpeningDisplay(const DisplaySettings& settings, int32_t nClientWidth,
                                         int32_t nClientHeight)
{
    m_Display = settings;
    m_nOpeningWidth = nClientWidth;
    m_nOpeningHeight = nClientHeight;
}

std::vector<DisplaySettings> HeadlessPlatform::ListDisplayModes()
{
    std::vector<DisplaySettings> aModes;
    // Width 0 stands for the desktop's mode and leaves height and rate 0 as well. The others are
    // 4:3: 1024 * 3 / 4 is 768.
    for (const int32_t nWidth : {0, 1024, 800}) {
        DisplaySettings mode = m_Display;
        mode.bFullscreen = true;
        mode.nWidth = nWidth;
        mode.nHeight = nWidth == 0 ? 0 : nWidth * 3 / 4;
        mode.nRefreshRate = nWidth == 0 ? 0 : 60;
        aModes.push_back(mode);
    }
    return aModes;
}

void HeadlessPlatform::RequestDisplayChange(const DisplaySettings& settings)
{
    // A second request before the frame ends replaces the first.
    m_PendingDisplay = settings;
    m_bDisplayChangePending = true;
}

// The device and its loaded objects are kept; only the state that depends on the size is dropped
// and set up again.
Status HeadlessPlatform::ResetDevice(Application& app, int32_t nWidth, int32_t nHeight)
{
    m_aSlots.push_back(kCallDropDeviceState);
    app.DropDeviceState();
    // The sizes change between the two slots, so SetUpDeviceState already finds the new ones.
    SetBackBufferSize(nWidth, nHeight);
    app.SetBackBufferSize(nWidth, nHeight);
    app.SetClientSize(nWidth, nHeight);
    m_aSlots.push_back(kCallSetUpDeviceState);
    return app.SetUpDeviceState();
}

Status HeadlessPlatform::ChangeDevice(Application& app)
{
    m_aSlots.push_back(kCallDropDeviceState);
    app.DropDeviceState();
    m_aSlots.push_back(kCallFreeDeviceObjects);
    app.FreeDeviceObjects();
    ReleaseDevice(app);
    return CreateDevice(app);
}
