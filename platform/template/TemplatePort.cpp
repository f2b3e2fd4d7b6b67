#include "platform/template/TemplatePort.h"

Status TemplateSettingsStore::CreateKey(const char* /*szPath*/, std::unique_ptr<SettingsKey>* ppKey)
{
    // A port: read the store the first time, then the key of that path, made when missing.
    ppKey->reset();
    return E_FAIL;
}

Status TemplateInputSystem::CreateDevice(InputDeviceKind /*kind*/, std::unique_ptr<InputDevice>* ppDevice)
{
    // A port: the keyboard's and the mouse's InputDevice. Without them the game reads no keys.
    ppDevice->reset();
    return E_FAIL;
}

Status TemplateSoundManager::Initialize(int32_t /*nChannels*/, int32_t /*nDefaultPathType*/)
{
    return E_FAIL;  // no audio output: the game runs silent
}

Status TemplateSoundManager::SetSearchDirectory(const char* szDirectory)
{
    return szDirectory != nullptr ? S_OK : E_FAIL;
}

Status TemplateSoundManager::CreateSegmentFromResource(const char* /*szName*/, const char* /*szType*/,
                                                       bool /*bDownload*/, bool /*bIsMidi*/,
                                                       std::unique_ptr<SoundSegment>* ppSegment)
{
    // A port: FindResource(szName, szType), decode the WAVE, a SoundSegment that plays it once.
    ppSegment->reset();
    return E_FAIL;
}

Status TemplatePlatform::CreateWindowAndDevice(Application& /*app*/)
{
    // A port, in this order: the window; app.InitApp(); the device and app.SetDevice,
    // app.SetBackBufferSize, app.SetClientSize; app.LoadDeviceObjects(); app.SetUpDeviceState().
    // A failure of InitApp ends creation; one of the last two gives the device up.
    return E_FAIL;
}

int32_t TemplatePlatform::RunLoop(Application& /*app*/)
{
    // A port: SetFrameWakeHandler; until the quit: the events, UpdateFrame, DrawFrame, present,
    // FrameDone, a requested change of display, the pace or the sleep; SetFrameWakeHandler(nullptr).
    return 0;
}

intptr_t TemplatePlatform::DefaultHandleMessage(Application& app, const WindowMessage& message)
{
    if (message.type == MessageType::Close) {
        CloseWindow(app);
    }
    return 0;
}

void TemplatePlatform::CloseWindow(Application& /*app*/)
{
    // A port: once only, DropDeviceState and FreeDeviceObjects while a device exists, the device
    // released (app.SetDevice(nullptr)), ShutDownApp, the window destroyed, the loop ended.
}

void TemplatePlatform::SendPaint(Application& app)
{
    app.HandleMessage(WindowMessage{MessageType::Paint, 0, 0});
}

void TemplatePlatform::DrawWindowNotice(const char* /*szText*/) {}

void TemplatePlatform::PauseLoop(bool /*bPause*/) {}

Status TemplatePlatform::CreateInputSystem(std::unique_ptr<InputSystem>* ppInput)
{
    *ppInput = std::make_unique<TemplateInputSystem>();
    return S_OK;
}

std::unique_ptr<SoundManager> TemplatePlatform::CreateSoundManager()
{
    return std::make_unique<TemplateSoundManager>();
}

void TemplatePlatform::SetOpeningDisplay(const DisplaySettings& settings, int32_t /*nClientWidth*/,
                                         int32_t /*nClientHeight*/)
{
    m_Display = settings;
}

std::vector<DisplaySettings> TemplatePlatform::ListDisplayModes()
{
    DisplaySettings desktop = m_Display;
    desktop.nWidth = 0;
    desktop.nHeight = 0;
    desktop.nRefreshRate = 0;
    return {desktop};
}

void TemplatePlatform::RequestDisplayChange(const DisplaySettings& /*settings*/)
{
    // A port: kept, and run by the loop after the frame as a change of device; here the display
    // stays as it is.
}
