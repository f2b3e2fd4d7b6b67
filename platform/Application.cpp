/*
 * Answers the application's stages with S_OK and no work, and forwards creation, the loop, default
 * message handling and pausing to the Platform. Create, Run and HandleMessage pass the application
 * itself along, so the platform knows which one it serves; Pause passes just its flag.
 */
#include "platform/Application.h"

#include "platform/Platform.h"

Application::Application(Platform& platform) : m_Platform(platform) {}

Status Application::AdjustWindowForMode(bool /*bWindowed*/)
{
    return S_OK;
}
// Accepts whatever device is offered, without looking at its caps, behaviour or format.
Status Application::AcceptDevice(const DeviceCaps& /*caps*/, uint32_t /*nBehaviour*/, uint32_t /*nFormat*/)
{
    return S_OK;
}
Status Application::InitApp()
{
    return S_OK;
}
Status Application::LoadDeviceObjects()
{
    return S_OK;
}
Status Application::SetUpDeviceState()
{
    return S_OK;
}
Status Application::UpdateFrame()
{
    return S_OK;
}
Status Application::DrawFrame()
{
    return S_OK;
}
Status Application::DropDeviceState()
{
    return S_OK;
}
Status Application::FreeDeviceObjects()
{
    return S_OK;
}
Status Application::ShutDownApp()
{
    return S_OK;
}
Status Application::Create()
{
    return m_Platform.CreateWindowAndDevice(*this);
}
int32_t Application::Run()
{
    return m_Platform.RunLoop(*this);
}
intptr_t Application::HandleMessage(const WindowMessage& message)
{
    return m_Platform.DefaultHandleMessage(*this, message);
}
void Application::Pause(bool bPause)
{
    m_Platform.PauseLoop(bPause);
}
