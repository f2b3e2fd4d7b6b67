#pragma once
// Records every pause the game asks for, by the thread that asked, for as long as it lives.
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "core/GameSleep.h"

class SleepRecorder {
public:
    SleepRecorder()
    {
        SetSleepRecorderForTests([this](int32_t nMilliseconds) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Pauses[std::this_thread::get_id()].push_back(nMilliseconds);
        });
    }
    ~SleepRecorder() { SetSleepRecorderForTests(nullptr); }
    SleepRecorder(const SleepRecorder&) = delete;
    SleepRecorder& operator=(const SleepRecorder&) = delete;

    // Each thread's pauses in the order it asked for them.
    std::vector<std::vector<int32_t>> ByThread() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::vector<int32_t>> aPauses;
        for (const auto& [id, anPauses] : m_Pauses) {
            aPauses.push_back(anPauses);
        }
        return aPauses;
    }

private:
    mutable std::mutex m_Mutex;
    std::map<std::thread::id, std::vector<int32_t>> m_Pauses;
};
