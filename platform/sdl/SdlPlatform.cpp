#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/FontMatch.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlDevice.h"
#include "platform/sdl/DisplayLoss.h"
#include "platform/sdl/HangUp.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlSoundManager.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/VideoStart.h"

SdlPlatform::SdlPlatform() : SdlPlatform(std::string()) {}

SdlPlatform::SdlPlatform(std::string sSettingsPath)
    : m_pSettings(OpenUserSettings(sSettingsPath)), m_pInputState(std::make_shared<SdlInputState>())
{
    // The exclusive mouse of a foreground game: SDL's relative mode while the window is in front.
    // Taking the mouse waits until the frame being made is presented (ApplyMouseCapture): SDL hides
    // the pointer then, which takes a millisecond the frame need not wait for. Letting go is at once.
    m_pInputState->SetCaptureHandler([this](bool bCaptured) {
        m_bCapturePending = bCaptured;
        if (!bCaptured) {
            SetRelativeMouse(false);
        }
    });
}

SdlPlatform::~SdlPlatform()
{
    // Only when the game never closed its window: the application may be gone, so no slots.
    m_pInputState->SetFocus(false);
    m_pInputState->SetCaptureHandler(nullptr);  // the input may outlive this platform
    if (m_pDevice) {
        m_pDevice->LoseContext();
        m_pDevice.reset();
    }
    m_pWindow.reset();
    if (m_bVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlPlatform::SetRelativeMouse(bool bOn)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetRelativeMouseMode(bOn ? SDL_TRUE : SDL_FALSE);
    }
}

void SdlPlatform::ApplyMouseCapture()
{
    if (m_bCapturePending) {
        m_bCapturePending = false;
        SetRelativeMouse(true);
    }
}

SDL_Window* SdlPlatform::GetWindow() const
{
    return m_pWindow ? m_pWindow->Get() : nullptr;
}

void SdlPlatform::ReportFailure(const char* szWhat, Status hr) const
{
    char szText[160];
    std::snprintf(szText, sizeof(szText), "%s failed (0x%08X). The game cannot go on.", szWhat,
                  static_cast<unsigned>(hr));
    std::fprintf(stderr, "Dorim: %s\n", szText);
    if (m_bMessageBoxes && m_bVideoStarted) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dorim", szText, GetWindow());
    }
}

bool SdlPlatform::StartDisplay()
{
    std::string sWhy;
    if (!StartVideo(&sWhy)) {
        std::fprintf(stderr, "Dorim: no display to open the window on (%s)\n", sWhy.c_str());
        return false;
    }
    StartFontSystem();  // ready by the notice, while the window is made (once only, however asked)
    if (IsHeadlessDriverByDefault()) {
        std::fprintf(stderr, "Dorim: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    m_bVideoStarted = true;
    LeaveWhenTheDisplayIsLost();
    EndOnHangUpAsOnTerminate();
    return true;
}

Status SdlPlatform::CreateWindowAndDevice(Application& app)
{
    if (m_pWindow || m_bClosed) {
        return E_FAIL;  // one window per run
    }
    // The display starts before any thread of the start-up's (the font system's, the read-aheads'):
    // starting it may fork (on X without a user message bus, the bus library runs its launcher), and a
    // child forked while other threads allocate can wait for ever on a lock one of them held.
    if (!StartDisplay()) {
        return E_FAIL;
    }
    std::vector<FontDescription> aFonts = app.FontsToReadAhead();
    aFonts.insert(aFonts.begin(), GlDevice::NoticeFont());
    m_pFontReadAhead->Start(std::move(aFonts));
    m_PictureReadAhead.Start(app.PicturesToReadAhead());  // while the window and its context are made
    Status hr = OpenWindow(app, m_nOpeningWidth, m_nOpeningHeight);
    if (Failed(hr)) {
        ReportFailure("Creating the window", hr);
        return hr;
    }
    hr = CreateDevice(app);
    if (Failed(hr)) {
        m_pWindow.reset();
        return hr;
    }
    hr = app.InitApp();
    if (Failed(hr)) {
        ReportFailure("Starting the game", hr);
        ReleaseDevice(app);
        m_pWindow.reset();
        return hr;
    }
    m_bAppStarted = true;
    m_PictureReadAhead.Wait();  // the device loads them next, and decodes none twice
    ApplyOpeningMode(app);
    hr = SetUpDevice(app);
    if (Failed(hr)) {
        CloseWindow(app);
        return hr;
    }
    return S_OK;
}

// The GL device exists from here on (the start-up notice draws with it); the game gets it only
// in SetUpDevice.
Status SdlPlatform::CreateDevice(Application& app)
{
    if (!m_pWindow->HasContext()) {
        const Status hr = m_pWindow->CreateContext();
        if (Failed(hr)) {
            ReportFailure("Creating the OpenGL context", hr);
            return hr;
        }
    }
    m_pWindow->MakeCurrent();
    Status hr = GlDevice::Create(&m_pDevice, m_PictureReadAhead.Cache(), m_pFontReadAhead);
    if (Failed(hr)) {
        ReportFailure("Creating the 3D device", hr);
        m_pWindow->DestroyContext();
        return hr;
    }
    hr = AcceptDevice(app);
    if (Failed(hr)) {
        ReportFailure("Finding a 3D device the game accepts", hr);
        m_pDevice->LoseContext();
        m_pDevice.reset();
        m_pWindow->DestroyContext();
        return hr;
    }
    StartPacing();
    return S_OK;
}

Status SdlPlatform::AcceptDevice(Application& app)
{
    GLint nMaxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMaxTexture);
    DeviceCaps caps;
    caps.nMaxTextureWidth = static_cast<uint32_t>(nMaxTexture);
    caps.nMaxTextureHeight = static_cast<uint32_t>(nMaxTexture);
    // One device, one back-buffer format: neither has a code worth passing on.
    return app.AcceptDevice(caps, 0, 0);
}

void SdlPlatform::StartPacing()
{
    const bool bSet = m_pWindow->SetVerticalSync(m_Display.bVerticalSync);
    m_Pacer.Start(m_pWindow->GetRefreshRate(), bSet && m_Display.bVerticalSync);
}

void SdlPlatform::UpdateSizes(Application& app)
{
    int32_t nWidth = 0, nHeight = 0;
    m_pWindow->GetDrawableSize(&nWidth, &nHeight);
    m_pDevice->SetBackBufferSize(nWidth, nHeight);
    app.SetBackBufferSize(nWidth, nHeight);
    if (!m_Display.bFullscreen) {
        m_pWindow->GetClientSize(&nWidth, &nHeight);
        app.SetClientSize(nWidth, nHeight);  // what the game saves: the size of its window
    }
}

// A slot that fails gives the device up, after the slots that undo what may have been half done.
Status SdlPlatform::SetUpDevice(Application& app)
{
    app.SetDevice(m_pDevice.get());
    UpdateSizes(app);
    Status hr = app.LoadDeviceObjects();
    if (Failed(hr)) {
        ReportFailure("Loading the game's device objects", hr);
        app.FreeDeviceObjects();
        ReleaseDevice(app);
        return hr;
    }
    m_bObjectsLoaded = true;
    hr = app.SetUpDeviceState();
    if (Failed(hr)) {
        ReportFailure("Setting up the 3D device", hr);
        app.DropDeviceState();
        ReleaseDevice(app);
        return hr;
    }
    m_bStateSet = true;
    m_bForceRender = true;
    return S_OK;
}

void SdlPlatform::ReleaseDevice(Application& app)
{
    if (m_bStateSet) {
        m_bStateSet = false;
        app.DropDeviceState();
    }
    if (m_bObjectsLoaded) {
        m_bObjectsLoaded = false;
        app.FreeDeviceObjects();
    }
    app.SetDevice(nullptr);
    if (m_pDevice) {
        m_pDevice->LoseContext();
        m_pDevice.reset();
    }
    if (m_pWindow) {
        m_pWindow->DestroyContext();
    }
}

void SdlPlatform::CloseWindow(Application& app)
{
    if (m_bClosed || !m_pWindow) {
        return;
    }
    m_bClosed = true;
    ReleaseDevice(app);
    if (m_bAppStarted) {
        m_bAppStarted = false;
        app.ShutDownApp();
    }
    m_pInputState->SetFocus(false);  // gives the pointer back
    m_pWindow.reset();
    m_bQuit = true;
    m_nQuitCode = 0;
}

void SdlPlatform::SendPaint(Application& app)
{
    WindowMessage message;
    message.type = MessageType::Paint;
    app.HandleMessage(message);
}

void SdlPlatform::DrawWindowNotice(const char* szText)
{
    if (!m_pWindow || !m_pDevice || szText == nullptr) {
        return;
    }
    m_pWindow->MakeCurrent();
    int32_t nWidth = 0, nHeight = 0;
    m_pWindow->GetDrawableSize(&nWidth, &nHeight);
    m_pDevice->DrawNotice(szText, nWidth, nHeight);
    m_pWindow->Swap();
}

void SdlPlatform::PauseLoop(bool bPause)
{
    m_nPauseCount = bPause ? m_nPauseCount + 1 : (m_nPauseCount > 0 ? m_nPauseCount - 1 : 0);
}

Status SdlPlatform::CreateInputSystem(std::unique_ptr<InputSystem>* ppInput)
{
    if (ppInput == nullptr) {
        return E_FAIL;
    }
    *ppInput = std::make_unique<SdlInput>(m_pInputState);
    return S_OK;
}

std::unique_ptr<SoundManager> SdlPlatform::CreateSoundManager()
{
    return std::make_unique<SdlSoundManager>();
}
