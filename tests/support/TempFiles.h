#pragma once
// A temporary folder for the fixtures of one test, removed with everything in it at the end.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

class TempFiles {
public:
    // A new folder of its own (never one that is already there) in the system's temporary folder.
    TempFiles()
    {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::mt19937_64 random(
            std::random_device{}() ^ std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int nAttempt = 0; nAttempt < 100 && m_Dir.empty(); ++nAttempt) {
            const std::filesystem::path dir = base / ("dorim-test-" + std::to_string(random() % 1000000000u));
            if (std::filesystem::create_directory(dir, ec)) {
                m_Dir = dir;
            }
        }
    }
    ~TempFiles()
    {
        std::error_code ec;
        if (!m_Dir.empty()) {
            std::filesystem::remove_all(m_Dir, ec);
        }
    }
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;

    // Writes text to a file of that name in the folder and returns its path.
    std::string Write(const std::string& name, std::string_view text) const
    {
        const std::string path = (m_Dir / name).string();
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return path;
    }
    std::string Path(const std::string& name) const { return (m_Dir / name).string(); }

private:
    std::filesystem::path m_Dir;
};
