#pragma once
// SDL turns SIGINT and SIGTERM into a quit event, so the game leaves through its close path and
// stores its settings. A hang-up (the terminal it was started from closed) ends it the same way.
// One form per platform: HangUp_Posix.cpp, HangUp_Windows.cpp and HangUp_Web.cpp (neither has a
// hang-up signal).

// After SDL's video has started (and with it SDL's own signal handlers): a hang-up is passed on as
// SIGTERM, unless whoever started the game asked for hang-ups to be ignored.
void EndOnHangUpAsOnTerminate();
