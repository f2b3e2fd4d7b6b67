// The leak checker's view of the system libraries these tests load: Mesa, fontconfig and D-Bus
// keep allocations for the life of the process by design. Holding the video subsystem and the
// GL library open until exit keeps their code mapped, so the leaks are attributed to them and
// suppressed by name instead of showing as anonymous frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libX11.so\n";
}

namespace {

class HeldVideo : public testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_GL_LoadLibrary(nullptr);
        }
    }
};

testing::Environment* const g_pHeldVideo = testing::AddGlobalTestEnvironment(new HeldVideo);

}  // namespace
