// The Windows forms of the game's files, on the system's own calls: a folder whose name is not
// ASCII is the same folder to the game and to the system, and what is not a regular disk file in
// a data file's place is refused at once, named in one line by the reader that met it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/ImageDecoder.h"
#include "core/RegularFile.h"
#include "core/WindowsText.h"
#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "tests/support/TempFiles.h"

namespace {

// "Dorim é ö ş 中" as the game holds it (UTF-8) and as the system names it (UTF-16).
const std::string kOddName = "Dorim \xC3\xA9 \xC3\xB6 \xC5\x9F \xE4\xB8\xAD";
const std::wstring kOddNameWide = L"Dorim \u00e9 \u00f6 \u015f \u4e2d";

bool ExistsWide(const std::wstring& sPath)
{
    return ::GetFileAttributesW(sPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(WindowsFiles, AFolderNamedInAnyScriptHoldsTheGamesFiles)
{
    TempFiles files;
    const std::string sBase = files.Path("");
    ASSERT_FALSE(sBase.empty());
    const std::string sFolder = sBase + "\\" + kOddName + "\\saves";
    const std::string sFile = sFolder + "\\saved-game.txt";
    const std::wstring sWideFile = WideFromUtf8(sBase) + L"\\" + kOddNameWide + L"\\saves\\saved-game.txt";

    // The folders are made on the way; a second write replaces the first.
    std::string sWhy;
    ASSERT_EQ(WriteFileAtomically(sFile, "first", &sWhy), S_OK) << sWhy;
    ASSERT_EQ(WriteFileAtomically(sFile, "second", &sWhy), S_OK) << sWhy;
    EXPECT_TRUE(ExistsWide(sWideFile));
    std::string sBytes;
    ASSERT_EQ(ReadRegularFile(sFile, &sBytes, &sWhy), S_OK) << sWhy;
    EXPECT_EQ(sBytes, "second");

    // A killed write's temporary goes at the next start; a folder with such a name stays.
    const HANDLE hStale = ::CreateFileW((sWideFile + L".Ab12Cd").c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hStale, INVALID_HANDLE_VALUE);
    ::CloseHandle(hStale);
    ASSERT_TRUE(::CreateDirectoryW((sWideFile + L".Zz99Yy").c_str(), nullptr));
    EXPECT_EQ(RemoveStaleTemporaries(sFolder, "saved-game.txt"), 1);
    EXPECT_FALSE(ExistsWide(sWideFile + L".Ab12Cd"));
    EXPECT_TRUE(ExistsWide(sWideFile + L".Zz99Yy"));

    // A file kept aside is kept beside the original, which stays.
    EXPECT_EQ(KeepAside(sFile, sBytes, true, &sWhy), sFile + ".bad") << sWhy;
    EXPECT_TRUE(ExistsWide(sWideFile + L".bad"));
    ASSERT_EQ(ReadRegularFile(sFile + ".bad", &sBytes, &sWhy), S_OK) << sWhy;
    EXPECT_EQ(sBytes, "second");
    EXPECT_EQ(ReadRegularFile(sFile, &sBytes, &sWhy), S_OK) << sWhy;
}

// Listens on a pipe of its own for as long as it lives, one instance for each reader that opens it:
// a reader that opens it is connected, and any read would wait for a writer that never comes.
class ListeningPipe {
public:
    explicit ListeningPipe(int nReaders)
        : m_sName("\\\\.\\pipe\\dorim-test-" + std::to_string(::GetCurrentProcessId()))
    {
        for (int i = 0; i < nReaders; ++i) {
            m_ahInstances.push_back(::CreateNamedPipeW(WideFromUtf8(m_sName).c_str(), PIPE_ACCESS_OUTBOUND,
                                                       PIPE_TYPE_BYTE | PIPE_WAIT,
                                                       static_cast<DWORD>(nReaders), 4096, 4096, 0, nullptr));
        }
    }
    ~ListeningPipe()
    {
        for (const HANDLE hInstance : m_ahInstances) {
            if (hInstance != INVALID_HANDLE_VALUE) {
                ::CloseHandle(hInstance);
            }
        }
    }
    ListeningPipe(const ListeningPipe&) = delete;
    ListeningPipe& operator=(const ListeningPipe&) = delete;
    bool IsOpen() const
    {
        return std::none_of(m_ahInstances.begin(), m_ahInstances.end(),
                            [](HANDLE hInstance) { return hInstance == INVALID_HANDLE_VALUE; });
    }
    const std::string& Name() const { return m_sName; }

private:
    std::string m_sName;
    std::vector<HANDLE> m_ahInstances;
};

TEST(WindowsFiles, WhatIsNoDiskFileIsRefusedAtOnceAndNamedInOneLine)
{
    TempFiles files;
    const std::string sFolder = files.Path("") + "\\" + kOddName;
    ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(sFolder).c_str(), nullptr));
    const std::string sFolderInPlace = sFolder + "\\Felt.jpg";
    ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(sFolderInPlace).c_str(), nullptr));
    const ListeningPipe pipe(3);  // ReadRegularFile, the image decoder, the mesh reader
    ASSERT_TRUE(pipe.IsOpen());

    struct Case {
        std::string sPath;
        const char* szWhy;
    };
    const Case aCases[] = {
        {sFolderInPlace, "is a directory"},
        {pipe.Name(), "is not a regular file"},
        {"\\\\.\\NUL", "is not a regular file"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.sPath);
        const auto started = std::chrono::steady_clock::now();
        std::string sBytes = "left over";
        std::string sWhy;
        EXPECT_EQ(ReadRegularFile(c.sPath, &sBytes, &sWhy), E_FAIL);
        EXPECT_EQ(sWhy, c.szWhy);
        EXPECT_TRUE(sBytes.empty());
        EXPECT_FALSE(IsRegularFile(c.sPath));

        // The readers of the data name the file and say why, in one line each.
        ::testing::internal::CaptureStderr();
        DecodedImage image;
        EXPECT_EQ(DecodeImageFile(c.sPath.c_str(), &image), E_FAIL);
        RecordingDevice device;
        Model model;
        EXPECT_EQ(model.LoadAse(&device, c.sPath.c_str(), ""), E_FAIL);
        const std::string sErr = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(sErr, c.sPath + ": cannot load image: " + c.szWhy + "\n" + c.sPath +
                            ": cannot load mesh: file " + c.szWhy + "\n");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
}

}  // namespace
