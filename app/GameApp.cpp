#include "app/GameApp.h"

#include "core/DataFiles.h"
#include "game/ComputerLevel.h"
#include "game/Pace.h"
#include "game/TurnThreads.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/StoredValue.h"
#include "view/StartPose.h"

GameApp::GameApp(Platform& platform)
    : Application(platform), m_Statistics(platform.GetSettingsStore()), m_SaveFile(std::string())
{
    m_szWindowTitle = "Dorim";
    m_nCreationWidth = 500;
    m_nCreationHeight = 375;
    m_bUseDepthBuffer = true;
    m_nMinDepthBits = 16;
    m_nMinStencilBits = 0;
    LoadSettings();
    m_Menu.Connect(
        &m_Preferences, [this](Preference preference, int32_t nValue) { SetPreference(preference, nValue); },
        [this](MenuChoice choice) { MenuChosen(choice); });
}

GameApp::~GameApp()
{
    StopWorkers();
    if (GetTable() == &m_Table) {
        SetTable(nullptr);
    }
}

void GameApp::StopWorkers()
{
    m_Flights.StopAll();
    StopGameThreads();
}

CameraRig GameApp::GetCameraRig()
{
    return CameraRig{m_Camera, m_CameraMutex, m_fCameraPitch, m_fCameraYaw, m_bCameraFlight, m_nWinner};
}

void GameApp::StartFlight(FlightThreads::FlightProc fnProc)
{
    m_Flights.Start(fnProc, GetCameraRig());
}

void GameApp::LoadSettings()
{
    m_Preferences.Load(m_Platform.GetSettingsStore());
    ApplyPreferences();
    const std::unique_ptr<SettingsKey> pKey = m_Platform.GetSettingsStore().OpenKey(kSettingsKeyPath);
    if (!pKey) {
        return;
    }
    // Any 4-byte value, whatever its stored type; anything else keeps the default.
    const bool bWidth = ReadFourBytes(*pKey, "Width", &m_nCreationWidth) == StoredRead::Ok;
    const bool bHeight = ReadFourBytes(*pKey, "Height", &m_nCreationHeight) == StoredRead::Ok;
    // The window opens at the stored size (the framework checks that it fits the screen).
    const bool bStored = bWidth && bHeight;
    m_StoredDisplay = DisplayPage::LoadSettings(*pKey);
    m_Platform.SetOpeningDisplay(m_StoredDisplay, bStored ? m_nCreationWidth : 0,
                                 bStored ? m_nCreationHeight : 0);
}

// A display the player changed to (the display page, Alt+Enter) is stored as soon as it is in
// effect, so a game killed afterwards opens the next time as the player left it.
void GameApp::StoreDisplayWhenChanged()
{
    const DisplaySettings current = m_Platform.GetDisplaySettings();
    if (current == m_StoredDisplay) {
        return;
    }
    const std::unique_ptr<SettingsKey> pKey = m_Platform.GetSettingsStore().OpenKey(kSettingsKeyPath);
    if (!pKey) {
        return;
    }
    DisplayPage::SaveSettings(*pKey, current);
    m_StoredDisplay = current;
}

void GameApp::SetPreference(Preference preference, int32_t nValue)
{
    m_Preferences.Set(m_Platform.GetSettingsStore(), preference, nValue);
    ApplyPreferences();
}

void GameApp::ApplyPreferences()
{
    SetPace(static_cast<Pace>(m_Preferences.Get(kPreferPace)));
    // Only boards made from now on take the level, so a running game plays on as it began.
    SetComputerLevel(static_cast<ComputerLevel>(m_Preferences.Get(kPreferComputers)));
}

void GameApp::SaveSettings()
{
    const std::unique_ptr<SettingsKey> pKey = m_Platform.GetSettingsStore().OpenKey(kSettingsKeyPath);
    if (!pKey) {
        return;
    }
    WriteDword(*pKey, "Width", m_nClientWidth);
    WriteDword(*pKey, "Height", m_nClientHeight);
    m_StoredDisplay = m_Platform.GetDisplaySettings();
    DisplayPage::SaveSettings(*pKey, m_StoredDisplay);
}

Status GameApp::AcceptDevice(const DeviceCaps& /*caps*/, uint32_t /*nBehaviour*/, uint32_t /*nFormat*/)
{
    return S_OK;
}

Status GameApp::InitApp()
{
    m_MeshReadAhead.Start({DataFiles::kTableMesh, DataFiles::kHandMesh});
    m_Platform.SendPaint(*this);  // the start-up notice stands while input and sound start
    InitInput();
    InitSound();
    m_Statistics.Load();
    m_SaveFile = GameSaveFile(m_Platform.GetSettingsStore().GetFolder());
    m_bPaintLoading = 0;
    std::lock_guard<std::mutex> lock(m_CameraMutex);
    m_Camera = Camera(StartPose::kEye, StartPose::kLookAt);
    m_fCameraPitch = StartPose::kPitch;
    m_Camera.RotateEyeX(m_fCameraPitch);
    return S_OK;
}

Status GameApp::ShutDownApp()
{
    if (m_bShutDown) {
        return S_OK;
    }
    m_bShutDown = true;
    StopWorkers();
    FreeInput();
    m_pBounce.reset();
    m_pTakeSound.reset();
    m_pPutDownSound.reset();
    m_pWinSound.reset();
    m_pLossSound.reset();
    m_pMusicManager.reset();
    SaveSettings();
    return S_OK;
}

intptr_t GameApp::HandleMessage(const WindowMessage& message)
{
    if (m_bQuit) {
        m_Platform.CloseWindow(*this);
        return 0;
    }
    if (message.type == MessageType::Paint && m_bPaintLoading) {
        m_Platform.DrawWindowNotice("Loading... Please wait");
    }
    return m_Platform.DefaultHandleMessage(*this, message);
}
