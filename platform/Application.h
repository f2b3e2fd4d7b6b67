#pragma once
// The framework's application class. A game derives from it and puts its callbacks into the
// virtual slots below; the framework (a Platform) creates the window and the device and calls
// them in this order and on these occasions:
//   0 AdjustWindowForMode   before a device is created and when the mode is toggled
//   1 AcceptDevice          while devices are listed
//   2 InitApp               once, after the window exists and before the first device
//   3 LoadDeviceObjects     after a device has been created (at start, after a change of device)
//   4 SetUpDeviceState      after 3, and after every device reset or window resize
//   5 UpdateFrame           once per frame, before 6
//   6 DrawFrame             once per frame, after 5; also to repaint while the loop is held
//   7 DropDeviceState       before a device reset, a change of device and at exit
//   8 FreeDeviceObjects     before the device is released (change of device, exit)
//   9 ShutDownApp           once, at exit, after the device has been released
//  10 Create                creates the window and the device (called by the entry point)
//  11 Run                   runs the message and frame loop, returns the quit code
//  12 HandleMessage         every window message
//  13 Pause                 holds or resumes the frame loop
// A failure from 2 ends creation; from 3 or 4 the device is given up; from 5 or 6 the window closes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Status.h"
#include "platform/Device.h"

class Platform;

enum class MessageType : uint32_t {
    Paint,
    Close,
    Size,
    Activate,
    KeyDown,
    KeyUp,
    FrameDone,  // sent by the frame loop after every frame, as a desktop window gets its timer ticks
    Other,
};

// The virtual slots by the numbers of the list above; records of the calls use these names.
enum AppCallback : int32_t {
    kCallAdjustWindowForMode = 0,
    kCallAcceptDevice = 1,
    kCallInitApp = 2,
    kCallLoadDeviceObjects = 3,
    kCallSetUpDeviceState = 4,
    kCallUpdateFrame = 5,
    kCallDrawFrame = 6,
    kCallDropDeviceState = 7,
    kCallFreeDeviceObjects = 8,
    kCallShutDownApp = 9,
    kCallCreate = 10,
    kCallRun = 11,
    kCallHandleMessage = 12,
    kCallPause = 13,
};

struct WindowMessage {
    MessageType type = MessageType::Other;
    intptr_t nParam1 = 0;
    intptr_t nParam2 = 0;
};

struct DeviceCaps {
    uint32_t nMaxTextureWidth = 0;
    uint32_t nMaxTextureHeight = 0;
};

class Application {
public:
    explicit Application(Platform& platform);
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual Status AdjustWindowForMode(bool bWindowed);                                          // 0
    virtual Status AcceptDevice(const DeviceCaps& caps, uint32_t nBehaviour, uint32_t nFormat);  // 1
    virtual Status InitApp();                                                                    // 2
    virtual Status LoadDeviceObjects();                                                          // 3
    virtual Status SetUpDeviceState();                                                           // 4
    virtual Status UpdateFrame();                                                                // 5
    virtual Status DrawFrame();                                                                  // 6
    virtual Status DropDeviceState();                                                            // 7
    virtual Status FreeDeviceObjects();                                                          // 8
    virtual Status ShutDownApp();                                                                // 9
    virtual Status Create();                                                                     // 10
    virtual int32_t Run();                                                                       // 11
    virtual intptr_t HandleMessage(const WindowMessage& message);                                // 12
    virtual void Pause(bool bPause);                                                             // 13

    // Whether the picture may change from one frame to the next on its own, with no input and no
    // WakeFrameLoop. While it may not and a few frames showed nothing new, the frame loop sleeps
    // until an event or a wake. By default it may: the loop then runs every refresh.
    virtual bool IsAnimating() const { return true; }
    // While it does not animate: in how many milliseconds the picture changes once on its own (a
    // timed text running out), or -1 for never. The loop's sleep then ends at that time at the
    // latest; a frame that still shows nothing new asks again.
    virtual int32_t MillisecondsUntilChange() const { return -1; }

    // The picture files (bare names in the working folder) the first LoadDeviceObjects loads: the
    // framework may decode them ahead while it makes the window and the device. None by default.
    virtual std::vector<std::string> PicturesToReadAhead() const { return {}; }
    // The text fonts the first SetUpDeviceState and the first frames make: the framework may make
    // their glyphs ahead in the same way. None by default.
    virtual std::vector<FontDescription> FontsToReadAhead() const { return {}; }

    // What the framework keeps up to date while it runs.
    Device* GetDevice() const { return m_pDevice; }
    void SetDevice(Device* pDevice) { m_pDevice = pDevice; }
    void SetBackBufferSize(int32_t nWidth, int32_t nHeight)
    {
        m_nBackBufferWidth = nWidth;
        m_nBackBufferHeight = nHeight;
    }
    void SetClientSize(int32_t nWidth, int32_t nHeight)
    {
        m_nClientWidth = nWidth;
        m_nClientHeight = nHeight;
    }
    const char* GetWindowTitle() const { return m_szWindowTitle; }
    bool UsesDepthBuffer() const { return m_bUseDepthBuffer; }
    int32_t GetMinDepthBits() const { return m_nMinDepthBits; }
    int32_t GetMinStencilBits() const { return m_nMinStencilBits; }
    int32_t GetCreationWidth() const { return m_nCreationWidth; }
    int32_t GetCreationHeight() const { return m_nCreationHeight; }
    int32_t GetClientWidth() const { return m_nClientWidth; }
    int32_t GetClientHeight() const { return m_nClientHeight; }
    int32_t GetBackBufferWidth() const { return m_nBackBufferWidth; }
    int32_t GetBackBufferHeight() const { return m_nBackBufferHeight; }
    Platform& GetPlatform() const { return m_Platform; }

protected:
    Platform& m_Platform;
    Device* m_pDevice = nullptr;
    const char* m_szWindowTitle = "";
    int32_t m_nCreationWidth = 400;
    int32_t m_nCreationHeight = 300;
    bool m_bUseDepthBuffer = false;
    int32_t m_nMinDepthBits = 16;
    int32_t m_nMinStencilBits = 0;
    int32_t m_nClientWidth = 0;
    int32_t m_nClientHeight = 0;
    int32_t m_nBackBufferWidth = 0;
    int32_t m_nBackBufferHeight = 0;
};
