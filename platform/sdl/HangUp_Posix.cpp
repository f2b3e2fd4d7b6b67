#include "platform/sdl/HangUp.h"

#include <signal.h>
#include <unistd.h>

namespace {

// SDL's own handler acts only on the signals it was installed for, so it is given the signal it knows.
void PassHangUpOn(int /*nSignal*/)
{
    ::kill(::getpid(), SIGTERM);  // async-signal-safe
}

}  // namespace

void EndOnHangUpAsOnTerminate()
{
    struct sigaction terminate {};
    struct sigaction hangUp {};
    if (sigaction(SIGTERM, nullptr, &terminate) != 0 || sigaction(SIGHUP, nullptr, &hangUp) != 0) {
        return;
    }
    const bool bTerminateHandled = (terminate.sa_flags & SA_SIGINFO) != 0 ||
                                   (terminate.sa_handler != SIG_DFL && terminate.sa_handler != SIG_IGN);
    if (bTerminateHandled && (hangUp.sa_flags & SA_SIGINFO) == 0 && hangUp.sa_handler == SIG_DFL) {
        struct sigaction passOn {};
        passOn.sa_handler = &PassHangUpOn;
        sigemptyset(&passOn.sa_mask);
        passOn.sa_flags = SA_RESTART;
        sigaction(SIGHUP, &passOn, nullptr);
    }
}
