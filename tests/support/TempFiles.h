#pragma once
// A temporary folder for the fixtures of one test, removed with everything in it at the end.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempFiles {
public:
    TempFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorim-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_Dir = pattern;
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
