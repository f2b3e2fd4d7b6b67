#pragma once
// Image files decoded on a thread of their own into a cache that a GL device is then made with:
// the platform starts it before the window and the GL context, whose making leaves the other
// cores idle, so the device finds the game's pictures decoded when it loads them. A file that
// cannot be read or decoded is left out without a line; the device's own load names it.
#include <memory>
#include <string>
#include <vector>

#include "core/StoppableThread.h"
#include "platform/gl/ImageFileCache.h"

class ImageReadAhead {
public:
    ImageReadAhead() : m_pCache(std::make_shared<ImageFileCache>()) {}

    // Starts decoding aFiles into Cache(); a read-ahead still running is finished first.
    void Start(std::vector<std::string> aFiles);
    // Returns once every file of the last Start is decoded (or left out).
    void Wait() { m_Thread.Join(); }
    // Safe to use from any thread at any time, while the thread still fills it.
    const std::shared_ptr<ImageFileCache>& Cache() const { return m_pCache; }

private:
    std::shared_ptr<ImageFileCache> m_pCache;
    StoppableThread m_Thread;  // joined before the cache can go
};
