#pragma once
// The framework without a window: runs the application's slots on a RecordingDevice, with
// scripted input, silent sound and settings in memory. Tests drive it frame by frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/null/MemorySettingsStore.h"
#include "platform/null/RecordingDevice.h"
#include "platform/null/ScriptedInputState.h"
#include "platform/null/SilentSoundLog.h"

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // InitApp, then a RecordingDevice with LoadDeviceObjects and SetUpDeviceState.
    Status CreateWindowAndDevice(Application& app) override;
    // Frames until the window is closed, or nMaxFrames of them (SetMaxLoopFrames); returns 0.
    int32_t RunLoop(Application& app) override;
    // Close runs CloseWindow; every other message returns 0.
    intptr_t DefaultHandleMessage(Application& app, const WindowMessage& message) override;
    // DropDeviceState and FreeDeviceObjects while a device exists, the device released, then
    // ShutDownApp; once only.
    void CloseWindow(Application& app) override;
    void SendPaint(Application& app) override;
    void DrawWindowNotice(const char* szText) override;
    void PauseLoop(bool bPause) override { m_bPaused = bPause; }

    Status CreateInputSystem(std::unique_ptr<InputSystem>* ppInput) override;
    std::unique_ptr<SoundManager> CreateSoundManager() override;
    SettingsStore& GetSettingsStore() override { return m_Settings; }
    void SetOpeningDisplay(const DisplaySettings& settings, int32_t nClientWidth,
                           int32_t nClientHeight) override;
    DisplaySettings GetDisplaySettings() const override { return m_Display; }
    // The desktop's mode, 1024 x 768 and 800 x 600, both at 60 Hz.
    std::vector<DisplaySettings> ListDisplayModes() override;
    // Applied at the end of the next Frame, through ChangeDevice.
    void RequestDisplayChange(const DisplaySettings& settings) override;

    // One pass of the loop: UpdateFrame then DrawFrame, then a requested change of display.
    // Returns the first failure, if any.
    Status Frame(Application& app);
    // A window resize or device reset: DropDeviceState, then SetUpDeviceState.
    Status ResetDevice(Application& app, int32_t nWidth, int32_t nHeight);
    // A change of device: DropDeviceState and FreeDeviceObjects, a new RecordingDevice, then
    // LoadDeviceObjects and SetUpDeviceState.
    Status ChangeDevice(Application& app);

    // Settable before CreateWindowAndDevice.
    void SetBackBufferSize(int32_t nWidth, int32_t nHeight);
    void SetFontCreationFails(bool bFails) { m_bFontCreationFails = bFails; }
    void SetMaxLoopFrames(int32_t nFrames) { m_nMaxLoopFrames = nFrames; }

    RecordingDevice* GetDevice() const { return m_pDevice.get(); }
    ScriptedInputState& Input() { return *m_pInput; }
    SilentSoundLog& Sound() { return *m_pSound; }
    MemorySettingsStore& Settings() { return m_Settings; }
    const std::vector<std::string>& Notices() const { return m_aNotices; }
    // The slots the platform called, in order (2, 3, 4, 7, 8, 9), without the per-frame ones.
    const std::vector<int32_t>& Slots() const { return m_aSlots; }
    bool IsClosed() const { return m_bClosed; }
    // What SetOpeningDisplay was given, and the changes of display run so far.
    int32_t GetOpeningWidth() const { return m_nOpeningWidth; }
    int32_t GetOpeningHeight() const { return m_nOpeningHeight; }
    int32_t GetDisplayChanges() const { return m_nDisplayChanges; }

private:
    Status CreateDevice(Application& app);
    void ReleaseDevice(Application& app);

    std::unique_ptr<RecordingDevice> m_pDevice;
    std::shared_ptr<ScriptedInputState> m_pInput;
    std::shared_ptr<SilentSoundLog> m_pSound;
    MemorySettingsStore m_Settings;
    std::vector<std::string> m_aNotices;
    std::vector<int32_t> m_aSlots;
    int32_t m_nBackBufferWidth = 800;
    int32_t m_nBackBufferHeight = 580;
    int32_t m_nMaxLoopFrames = 100000;
    DisplaySettings m_Display;
    DisplaySettings m_PendingDisplay;
    bool m_bDisplayChangePending = false;
    int32_t m_nOpeningWidth = 0;
    int32_t m_nOpeningHeight = 0;
    int32_t m_nDisplayChanges = 0;
    bool m_bFontCreationFails = false;
    bool m_bClosed = false;
    bool m_bClosing = false;
    bool m_bPaused = false;
};
