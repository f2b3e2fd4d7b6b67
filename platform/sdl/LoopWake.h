#pragma once
// How a worker thread wakes the frame loop: the frame wake (core/FrameWake) pushes one event of
// the loop's own into SDL's queue, which ends the loop's wait; one in the queue is enough. Installed
// for as long as the loop runs.
union SDL_Event;

class LoopWake {
public:
    // pfnAlso, when given, is called on the waking thread after the event is pushed (the
    // browser's loop resumes its animation frames with it).
    explicit LoopWake(void (*pfnAlso)() = nullptr);
    ~LoopWake();
    LoopWake(const LoopWake&) = delete;
    LoopWake& operator=(const LoopWake&) = delete;

    // The loop's own event: it only ends a wait.
    static bool IsWake(const SDL_Event& event);
    // A frame is about to run: it answers the wakes queued before it, and a change after its
    // update wakes again.
    static void Answered();
};
