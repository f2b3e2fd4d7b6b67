#include "platform/sdl/AlsaMessages.h"

#include <dlfcn.h>

namespace {

extern "C" void IgnoreAlsaMessage(const char* /*szFile*/, int /*nLine*/, const char* /*szFunction*/,
                                  int /*nError*/, const char* /*szFormat*/, ...)
{
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void SilenceAlsaLibraryMessages()
{
    // SDL opens the same library by this name; the handle stays open so the handler stays valid.
    static void* s_pLibrary = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (s_pLibrary == nullptr) {
        return;
    }
    auto fnSet = reinterpret_cast<SetAlsaErrorHandler>(dlsym(s_pLibrary, "snd_lib_error_set_handler"));
    if (fnSet != nullptr) {
        fnSet(IgnoreAlsaMessage);
    }
}
