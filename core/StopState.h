#pragma once
// What a StopSource shares with its tokens and callbacks. Only core/Stop*.cpp use it.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

class StopCallback;

struct StopState {
    std::atomic<bool> bStopped{false};
    // Guards apCallbacks and is held while the callbacks run, so that a callback that goes away
    // waits for its call to end; the sleepers of StopToken::WaitFor wait on cv under it.
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<StopCallback*> apCallbacks;
};
