// The settings file: what is written comes back, odd files give the defaults, failures never stop the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/sdl/RegistryFileStore.h"
#include "platform/sdl/RegistryText.h"
#include "tests/support/SettingsContract.h"

namespace {

// The key is named without its root; in the file it stands under HKEY_CURRENT_USER.
constexpr const char* kGameKey = "Software\\DirectX AppWizard Apps\\Dorim";

// A folder of the test's own, removed with all its contents at the end of the scope. Declare it
// before the store that uses it, so that the store is destroyed first.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the six X's, so the template has to be a writable
        // array and not a literal.
        char szTemplate[] = "/tmp/dorim-reg-XXXXXX";
        m_sPath = ::mkdtemp(szTemplate);
    }
    ~TempDir() { std::system(("rm -rf '" + m_sPath + "'").c_str()); }
    const std::string& Path() const { return m_sPath; }

private:
    std::string m_sPath;
};

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison in the caller. Binary mode keeps every byte as stored.
std::string ReadFile(const std::string& sPath)
{
    std::ifstream file(sPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream closes on return, so a store opened next sees the
// whole text.
void WriteFile(const std::string& sPath, const std::string& sText)
{
    std::ofstream file(sPath, std::ios::binary);
    file << sText;
}

// Opens the key anew for each query and hands the status back unjudged, since many tests expect a
// failure. It checks with EXPECT because ASSERT cannot be used in a function that returns a value.
uint32_t QueryDword(SettingsStore& store, const char* szName, Status* pStatus, uint32_t* pnType = nullptr)
{
    std::unique_ptr<SettingsKey> pKey;
    EXPECT_EQ(store.CreateKey(kGameKey, &pKey), S_OK);
    // No test here stores this number, so a query that leaves the buffer alone cannot pass for a
    // successful read.
    uint32_t nValue = 0xDEADBEEF;
    uint32_t nSize = sizeof(nValue);
    uint32_t nType = 0;
    *pStatus = pKey->QueryValue(szName, &nValue, &nSize, &nType);
    if (pnType != nullptr) {
        *pnType = nType;
    }
    return nValue;
}

// The store reads its file at the first query: what that query writes to stderr.
std::string StderrOfFirstQuery(SettingsStore& store, Status* pStatus)
{
    // The store must not have been queried or written before, or its messages about the file would
    // already have gone out uncaptured.
    testing::internal::CaptureStderr();
    QueryDword(store, "Width", pStatus);
    return testing::internal::GetCapturedStderr();
}

// The tests count on the save, or the complaint about it, being finished when this returns. A
// failed ASSERT ends only this helper, not the test that called it.
void SetDword(SettingsStore& store, const char* szName, uint32_t nValue)
{
    std::unique_ptr<SettingsKey> pKey;
    ASSERT_EQ(store.CreateKey(kGameKey, &pKey), S_OK);
    ASSERT_EQ(pKey->SetValue(szName, kValueDword, &nValue, sizeof(nValue)), S_OK);
}

}  // namespace

TEST(RegistryFileStore, RoundTripKeepsNamesTypesAndBytes)
{
    TempDir dir;
    // Neither "deep" nor "er" exists yet, so the save has to make both folders.
    const std::string sFile = dir.Path() + "/deep/er/registry.reg";
    // The samples hold what a text format can easily lose: zero and high bytes here, quotes and a
    // backslash in the string, and in the last one two strings, each with its NUL, closed by one
    // more NUL.
    const uint8_t aBlob[] = {0x00, 0xFF, 0x10, 0x7F, 0x80};
    const char szText[] = "Liberation \"Serif\" C:\\fonts";
    const uint8_t aMulti[] = {'a', 0, 'b', 0, 0};
    {
        // The scope ends the key and then the store before the file is looked at, so the checks
        // below see only what reached the disk.
        RegistryFileStore store(sFile);
        std::unique_ptr<SettingsKey> pKey;
        ASSERT_EQ(store.CreateKey(kGameKey, &pKey), S_OK);
        const uint32_t nWidth = 800, nHeight = 0x80000001;
        EXPECT_EQ(pKey->SetValue("Width", kValueDword, &nWidth, 4), S_OK);
        EXPECT_EQ(pKey->SetValue("Height", kValueDword, &nHeight, 4), S_OK);
        EXPECT_EQ(pKey->SetValue("Blob", kValueBinary, aBlob, sizeof(aBlob)), S_OK);
        EXPECT_EQ(pKey->SetValue("Face", kValueString, szText, sizeof(szText)), S_OK);
        // A type without a name here must keep its number, which the file shows as hex(7).
        EXPECT_EQ(pKey->SetValue("Multi", 7, aMulti, sizeof(aMulti)), S_OK);
        // The empty name is the key's unnamed value. The size of 2 counts the NUL, which belongs
        // to the stored bytes.
        EXPECT_EQ(pKey->SetValue("", kValueString, "x", 2), S_OK);
    }
    const std::string sWritten = ReadFile(sFile);
    EXPECT_EQ(sWritten.rfind("REGEDIT4\n", 0), 0u) << sWritten;
    EXPECT_NE(sWritten.find("[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]"),
              std::string::npos);
    // 800 is 0x320, written as eight lower-case digits.
    EXPECT_NE(sWritten.find("\"Width\"=dword:00000320"), std::string::npos) << sWritten;
    EXPECT_NE(sWritten.find("\"Blob\"=hex:00,ff,10,7f,80"), std::string::npos) << sWritten;
    EXPECT_NE(sWritten.find("\"Multi\"=hex(7):61,00,62,00,00"), std::string::npos) << sWritten;

    struct Case {
        const char* szName;
        uint32_t nType;
        std::string sBytes;
    };
    // "width" and "HEIGHT" differ in case from the names written, so lookup must ignore case. A
    // dword comes back lowest byte first: 0x80000001 as 01 00 00 80.
    const Case aCases[] = {
        {"width", kValueDword, std::string("\x20\x03\x00\x00", 4)},
        {"HEIGHT", kValueDword, std::string("\x01\x00\x00\x80", 4)},
        {"Blob", kValueBinary, std::string(reinterpret_cast<const char*>(aBlob), sizeof(aBlob))},
        {"Face", kValueString, std::string(szText, sizeof(szText))},
        {"Multi", 7, std::string(reinterpret_cast<const char*>(aMulti), sizeof(aMulti))},
        {"", kValueString, std::string("x\0", 2)},
    };
    RegistryFileStore reopened(sFile);
    std::unique_ptr<SettingsKey> pKey;
    // The key's path is matched without regard to case as well.
    ASSERT_EQ(reopened.CreateKey("software\\directx appwizard apps\\DORIM", &pKey), S_OK);
    for (const Case& c : aCases) {
        char aBuffer[64] = {};
        uint32_t nSize = sizeof(aBuffer);
        uint32_t nType = 0;
        EXPECT_EQ(pKey->QueryValue(c.szName, aBuffer, &nSize, &nType), S_OK) << c.szName;
        EXPECT_EQ(nType, c.nType) << c.szName;
        // Building the string from nSize checks the returned size along with the bytes, embedded
        // zeros included.
        EXPECT_EQ(std::string(aBuffer, nSize), c.sBytes) << c.szName;
    }
    // Without any buffers the query must still tell that the value is missing.
    EXPECT_EQ(pKey->QueryValue("Missing", nullptr, nullptr, nullptr), E_SETTING_NOT_FOUND);
}

TEST(RegistryFileStore, ValueOfAnotherTypeIsStillReadAsItsFirstBytes)
{
    TempDir dir;
    const std::string sFile = dir.Path() + "/registry.reg";
    WriteFile(sFile,
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]\r\n"
              "\"Width\"=hex:20,03,00,00,99,99\r\n\"Height\"=\"abcd\"\r\n");
    RegistryFileStore store(sFile);
    Status hr = S_OK;
    uint32_t nType = 0;
    // The first four of the six bytes, 20 03 00 00, read lowest first give 0x320, which is 800.
    EXPECT_EQ(QueryDword(store, "Width", &hr, &nType), 800u);
    EXPECT_EQ(hr, E_SETTING_MORE_DATA);  // six bytes stored, four asked for
    EXPECT_EQ(nType, kValueBinary);
    // The letter a, 0x61, comes first in the string and so ends up in the lowest byte.
    EXPECT_EQ(QueryDword(store, "Height", &hr, &nType), 0x64636261u);  // "abcd"
    EXPECT_EQ(nType, kValueString);
}

TEST(RegistryFileStore, RegeditLineBreaksAndCommentsAreRead)
{
    std::vector<RegistryKeyData> aKeys;
    std::string sError;
    // One text gathers the forms regedit or a hand editor may leave: a comment, spaces around a
    // key, a hex list continued after a backslash at the line's end, doubled backslashes, the @
    // name and a dword of a single digit.
    ASSERT_TRUE(
        ParseRegistryText("REGEDIT4\n; saved by hand\n\n  [HKEY_CURRENT_USER\\A]  \n"
                          "\"B\"=hex:01,02,\\\n  03,04\n\"P\"=\"C:\\\\dir\\\\\"\n@=dword:1\n",
                          &aKeys, &sError))
        << sError;
    ASSERT_EQ(aKeys.size(), 1u);
    ASSERT_EQ(aKeys[0].aValues.size(), 3u);
    EXPECT_EQ(aKeys[0].aValues[0].aData, (std::vector<uint8_t>{1, 2, 3, 4}));
    // The doubled backslash before the closing quote is one backslash of data and does not escape
    // the quote. The NUL is not in the file's text; the parser adds it.
    EXPECT_EQ(aKeys[0].aValues[1].aData, (std::vector<uint8_t>{'C', ':', '\\', 'd', 'i', 'r', '\\', 0}));
    EXPECT_EQ(aKeys[0].aValues[2].sName, "");
    EXPECT_EQ(aKeys[0].aValues[2].aData, (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(RegistryFileStore, BadFilesGiveTheDefaultsAndOneLineNamingTheFile)
{
    // A correct start, so that in the cases built on it only the line added after it can be at
    // fault.
    const std::string sGood = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]\n";
    // The third text is cut after \x7F because the E that follows would be taken for another hex
    // digit. Its length of 11 is given since its zero bytes would otherwise end it early.
    const std::string aBadFiles[] = {
        "",
        "garbage",
        std::string("\x7F"
                    "ELF\x02\x01\x01\x00\x00\xff\xfe",
                    11),
        "Windows Registry Editor Version 5.00\n",
        sGood + "\"Width\"=dword:",             // truncated
        sGood + "\"Width\"=dword:123456789\n",  // nine digits
        sGood + "\"Width\"=hex:20,03,00,\\",    // continuation into nothing
        sGood + "\"Width=dword:00000320\n",     // unclosed name
        sGood + "\"Width\"=dword:00000320 trailing\n",
        "REGEDIT4\n\"Width\"=dword:00000320\n",        // value before any key
        "REGEDIT4\n[-HKEY_CURRENT_USER\\Software]\n",  // deletions are not settings
    };
    TempDir dir;
    const std::string sFile = dir.Path() + "/registry.reg";
    for (const std::string& sText : aBadFiles) {
        WriteFile(sFile, sText);
        RegistryFileStore store(sFile);
        Status hr = S_OK;
        const std::string sErr = StderrOfFirstQuery(store, &hr);
        // No damaged line may yield a half-read number: the nine-digit dword, for one, must count
        // as missing and not be cut to eight digits.
        EXPECT_EQ(hr, E_SETTING_NOT_FOUND) << sText;
        EXPECT_NE(sErr.find(sFile), std::string::npos) << sErr;
        EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1) << sErr;
    }
}

TEST(RegistryFileStore, MissingFileGivesDefaultsAndIsCreatedOnSave)
{
    TempDir dir;
    // The folder Dorim is missing too, so the first save must make it as well as the file.
    const std::string sFile = dir.Path() + "/Dorim/registry.reg";
    RegistryFileStore store(sFile);
    Status hr = S_OK;
    const std::string sErr = StderrOfFirstQuery(store, &hr);
    EXPECT_EQ(hr, E_SETTING_NOT_FOUND);
    EXPECT_EQ(sErr, "") << "a first start has nothing to complain about";
    SetDword(store, "Width", 640);
    // A second store has nothing in memory, so the 640 it returns can only come from the file.
    RegistryFileStore reopened(sFile);
    EXPECT_EQ(QueryDword(reopened, "Width", &hr), 640u);
    EXPECT_EQ(hr, S_OK);
}

TEST(RegistryFileStore, AFileThatCannotBeReadIsReportedAndGivesDefaults)
{
    TempDir dir;
    const std::string sFile = dir.Path() + "/registry.reg";
    // Even root cannot read a folder as a file, so this case works for every user.
    ASSERT_EQ(::mkdir(sFile.c_str(), 0700), 0);  // a folder where the file should be
    RegistryFileStore store(sFile);
    Status hr = S_OK;
    const std::string sErr = StderrOfFirstQuery(store, &hr);
    EXPECT_EQ(hr, E_SETTING_NOT_FOUND);
    EXPECT_NE(sErr.find(sFile), std::string::npos) << sErr;
}

TEST(RegistryFileStore, UnwritableFolderIsReportedAndTheStoreGoesOn)
{
    TempDir dir;
    const std::string sPlainFile = dir.Path() + "/not-a-folder";
    WriteFile(sPlainFile, "x");
    const std::string sLocked = dir.Path() + "/locked";
    ASSERT_EQ(::mkdir(sLocked.c_str(), 0500), 0);
    // The first path has a plain file where a folder is needed, and /proc takes no new folders;
    // both fail for root as well.
    std::vector<std::string> aFiles = {sPlainFile + "/Dorim/registry.reg", "/proc/dorim-none/registry.reg"};
    if (::geteuid() != 0) {
        aFiles.push_back(sLocked + "/registry.reg");  // root writes into read-only folders
    }
    for (const std::string& sFile : aFiles) {
        RegistryFileStore store(sFile);
        testing::internal::CaptureStderr();
        SetDword(store, "Width", 1024);
        const std::string sErr = testing::internal::GetCapturedStderr();
        EXPECT_NE(sErr.find("cannot save settings to " + sFile), std::string::npos) << sErr;
        Status hr = S_OK;
        EXPECT_EQ(QueryDword(store, "Width", &hr), 1024u);  // still held for the rest of the run
        struct stat info {};
        // Nothing may have appeared at the path, as stat must still fail after the save.
        EXPECT_NE(::stat(sFile.c_str(), &info), 0);
    }
    ::chmod(sLocked.c_str(), 0700);
}

TEST(RegistryFileStore, SaveReplacesTheFileWithoutLeavingTemporaries)
{
    TempDir dir;
    const std::string sFile = dir.Path() + "/registry.reg";
    RegistryFileStore store(sFile);
    // Whatever the two saves print is dropped, as this test looks only at the files left behind.
    testing::internal::CaptureStderr();
    SetDword(store, "Width", 1);
    // The first save makes the file; this one has to replace a file that is already there.
    SetDword(store, "Width", 2);
    testing::internal::GetCapturedStderr();
    RegistryFileStore reopened(sFile);
    Status hr = S_OK;
    EXPECT_EQ(QueryDword(reopened, "Width", &hr), 2u);
    // With -A the listing includes names that begin with a dot, so a hidden temporary would show
    // up too.
    FILE* pList = ::popen(("ls -A '" + dir.Path() + "'").c_str(), "r");
    char szLine[256] = {};
    std::string sListing;
    while (std::fgets(szLine, sizeof(szLine), pList) != nullptr) {
        sListing += szLine;
    }
    ::pclose(pList);
    EXPECT_EQ(sListing, "registry.reg\n");
}

TEST(RegistryFileStore, DefaultPathComesFromXdgConfigHomeThenHome)
{
    struct Case {
        const char* szXdg;
        const char* szHome;
        const char* szExpected;
    };
    // A relative or empty XDG_CONFIG_HOME counts as not set and HOME is used. With neither
    // variable the path is empty.
    const Case aCases[] = {
        {"/cfg", "/home/u", "/cfg/Dorim/registry.reg"},
        {nullptr, "/home/u", "/home/u/.config/Dorim/registry.reg"},
        {"relative/dir", "/home/u", "/home/u/.config/Dorim/registry.reg"},
        {"", "/home/u", "/home/u/.config/Dorim/registry.reg"},
        {nullptr, nullptr, ""},
    };
    const char* szOldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* szOldHome = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the old pointers are only tested for null, to tell an unset variable from an
    // empty one.
    const std::string sOldXdg = szOldXdg ? szOldXdg : "", sOldHome = szOldHome ? szOldHome : "";
    for (const Case& c : aCases) {
        // Null removes the variable while "" sets it to nothing, so the two cases stay distinct.
        c.szXdg ? ::setenv("XDG_CONFIG_HOME", c.szXdg, 1) : ::unsetenv("XDG_CONFIG_HOME");
        c.szHome ? ::setenv("HOME", c.szHome, 1) : ::unsetenv("HOME");
        EXPECT_EQ(RegistryFileStore::DefaultFilePath(), c.szExpected);
    }
    szOldXdg ? ::setenv("XDG_CONFIG_HOME", sOldXdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    szOldHome ? ::setenv("HOME", sOldHome.c_str(), 1) : ::unsetenv("HOME");
}

namespace {

// Runs fnRun in a child process, as nobody when bAsNobody (root reads whatever the permissions
// say); returns its exit status and what it wrote to stderr.
int RunInChild(bool bAsNobody, const std::function<void()>& fnRun, std::string* psErr)
{
    char szTemplate[] = "/tmp/dorim-err-XXXXXX";
    const int nErrFd = ::mkstemp(szTemplate);
    // Giving up root cannot be undone within a process, so it is done in a child and the test
    // keeps its own rights. The child inherits the open file that takes its stderr.
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::dup2(nErrFd, STDERR_FILENO);
        // The group has to go first: once the user is no longer root, setgid would be refused.
        // Status 3 tells the parent that the change failed.
        if (bAsNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        // Status 0 means only that fnRun returned. A check that fails in the child is not counted
        // in the parent, which has to judge by the files and the captured text.
        fnRun();
        ::_exit(0);
    }
    // The captured text is read only after the child has ended, so it is complete.
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    *psErr = ReadFile(szTemplate);
    ::close(nErrFd);
    ::unlink(szTemplate);
    // A child ended by a signal has no exit status and is reported as -1.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

}  // namespace

// A file that could not be read, or only in part, is never overwritten blind: after a run that
// saves, its bytes are still there (kept as .bad, or .bad.1 when that is taken), every value that
// could be read is in the new file, and one line says where the old one went.
TEST(RegistryFileStore, ASaveKeepsTheBytesOfAFileThatWasNotReadWhole)
{
    const std::string sKey = "[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]\n";
    const struct {
        const char* szName;
        std::string sText;
        // The file gets mode 0 before the run, so that opening it fails although its text is in
        // order.
        bool bUnreadable;
        bool bBadTaken;      // a registry.reg.bad of an earlier run exists
        const char* szKept;  // a line the new file still has, or nullptr
    } aCases[] = {
        {"garbage", std::string("garbage\x01\x02\xff", 10), false, false, nullptr},
        {"bad dword", "REGEDIT4\n\n" + sKey + "\"Height\"=dword:zz\n\"Other\"=\"kept\"\n", false, true,
         "\"Other\"=\"kept\""},
        {"NUL in a key",
         "REGEDIT4\n\n" + sKey + "\"Other\"=dword:00000007\n[HKEY_CURRENT_USER\\So" + std::string(1, '\0') +
             "ft]\n\"A\"=dword:00000001\n",
         false, false, "\"Other\"=dword:00000007"},
        {"20 MB string",
         "REGEDIT4\n\n" + sKey + "\"Width\"=\"" + std::string(20u << 20, 'x') +
             "\"\n\"Other\"=dword:00000007\n",
         false, false, "\"Other\"=dword:00000007"},
        {"unreadable", "REGEDIT4\n\n" + sKey + "\"Width\"=dword:00000400\n", true, false, nullptr},
    };
    // Each case starts from a damaged or closed file, saves Width once in a child, and then
    // compares the copy kept aside and the new file with what went in.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szName);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);  // nobody may write its new file here
        const std::string sFile = dir.Path() + "/registry.reg";
        WriteFile(sFile, c.sText);
        // With .bad taken, the new copy must go to .bad.1 and the older one must stay as it is.
        if (c.bBadTaken) {
            WriteFile(sFile + ".bad", "an earlier run's");
        }
        if (c.bUnreadable) {
            ASSERT_EQ(::chmod(sFile.c_str(), 0), 0);
        }
        std::string sErr;
        // Only root has to become nobody; any other user is already stopped by mode 0.
        const int nExit = RunInChild(
            c.bUnreadable && ::geteuid() == 0,
            [&] {
                // The store is made inside the child, so the file is read with the child's rights.
                RegistryFileStore store(sFile);
                SetDword(store, "Width", 640);
            },
            &sErr);
        ASSERT_EQ(nExit, 0) << sErr;
        ::chmod(sFile.c_str(), 0600);
        const std::string sBad = sFile + (c.bBadTaken ? ".bad.1" : ".bad");
        EXPECT_EQ(ReadFile(sBad), c.sText);
        if (c.bBadTaken) {
            EXPECT_EQ(ReadFile(sFile + ".bad"), "an earlier run's");
        }
        // The complaint about the file and the place of its copy must share one line.
        EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1) << sErr;
        EXPECT_NE(sErr.find("kept as " + sBad), std::string::npos) << sErr;
        const std::string sNew = ReadFile(sFile);
        // 640 is 0x280. The message shows only the first 400 characters, since a failing case
        // could otherwise print megabytes.
        EXPECT_NE(sNew.find("\"Width\"=dword:00000280"), std::string::npos) << sNew.substr(0, 400);
        if (c.szKept != nullptr) {
            EXPECT_NE(sNew.find(c.szKept), std::string::npos) << sNew.substr(0, 400);
        }
    }
}

// A kill during a save leaves the save's temporary file; the next start removes it, and only it.
TEST(RegistryFileStore, TemporariesOfAKilledSaveAreRemovedAtStart)
{
    TempDir dir;
    const std::string sFile = dir.Path() + "/registry.reg";
    WriteFile(sFile, "REGEDIT4\n");
    // The name of a save's temporary is the settings file's name, a dot and six letters or digits.
    WriteFile(sFile + ".Ab12Cd", "half a save");
    // Each name misses that pattern in one way: three, five or seven characters after the dot, a
    // hyphen among the six, or another file's name in front.
    const std::vector<std::string> aOthers = {"registry.reg.bad", "registry.reg.Ab12C",
                                              "registry.reg.Ab12Cd7", "registry.reg.Ab-2Cd",
                                              "other.reg.Ab12Cd"};
    for (const std::string& sName : aOthers) {
        WriteFile(dir.Path() + "/" + sName, "not ours");
    }
    // This name fits the pattern exactly, so only its being a folder can spare it.
    ASSERT_EQ(::mkdir((sFile + ".ZZZZZZ").c_str(), 0700), 0);
    RegistryFileStore store(sFile);
    Status hr = S_OK;
    // The clean-up is silent, and it must be done by the end of the first query.
    EXPECT_EQ(StderrOfFirstQuery(store, &hr), "");
    struct stat info {};
    EXPECT_NE(::stat((sFile + ".Ab12Cd").c_str(), &info), 0);
    EXPECT_EQ(::stat((sFile + ".ZZZZZZ").c_str(), &info), 0) << "a folder is never ours";
    for (const std::string& sName : aOthers) {
        EXPECT_EQ(ReadFile(dir.Path() + "/" + sName), "not ours") << sName;
    }
}

TEST(RegistryFileStore, KeepsTheSettingsContract)
{
    TempDir dir;
    RegistryFileStore store(dir.Path() + "/registry.reg");
    // The store starts without a file, so the contract is checked on empty settings.
    ExpectSettingsContract(store);
}

// A settings file the player keeps elsewhere behind a symbolic link: every write goes through the
// link to the file it names, atomically in that file's folder, and a file that cannot be read is
// kept aside there too. A link that leads nowhere is named once and never replaced.
TEST(RegistryFileStore, ALinkedFileIsWrittenThroughAndADanglingLinkIsLeftAlone)
{
    TempDir dir;
    const std::string sSettings = dir.Path() + "/settings";
    const std::string sElsewhere = dir.Path() + "/elsewhere";
    ASSERT_EQ(::mkdir(sSettings.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(sElsewhere.c_str(), 0700), 0);
    const std::string sLink = sSettings + "/registry.reg";
    const std::string sTarget = sElsewhere + "/dorim.reg";
    // The Height line cannot be read, so the first save must put the old file aside; Width is
    // valid, 0x100 or 256, until it is overwritten.
    WriteFile(sTarget,
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]\n"
              "\"Height\"=dword:zz\n\"Width\"=dword:00000100\n");
    // The target is relative and holds only when resolved from the link's own folder, not from the
    // working directory.
    ASSERT_EQ(::symlink("../elsewhere/dorim.reg", sLink.c_str()), 0);
    // The leftover lies beside the target and not beside the link, so the clean-up has to look
    // there.
    WriteFile(sTarget + ".Ab12Cd", "half a save of a killed run");
    {
        RegistryFileStore store(sLink);
        testing::internal::CaptureStderr();
        SetDword(store, "Width", 640);
        SetDword(store, "Height", 480);
        const std::string sErr = testing::internal::GetCapturedStderr();
        EXPECT_NE(sErr.find("kept as " + sTarget + ".bad"), std::string::npos) << sErr;
    }
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it and hide that it had been
    // replaced.
    ASSERT_EQ(::lstat(sLink.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a plain file";
    const std::string sNew = ReadFile(sTarget);
    EXPECT_NE(sNew.find("\"Width\"=dword:00000280"), std::string::npos) << sNew;
    // 480 is 0x1e0. The second save must go through the link just as the first did.
    EXPECT_NE(sNew.find("\"Height\"=dword:000001e0"), std::string::npos) << sNew;
    EXPECT_NE(ReadFile(sTarget + ".bad").find("dword:zz"), std::string::npos);
    EXPECT_NE(::stat((sTarget + ".Ab12Cd").c_str(), &info), 0) << "the killed save's temporary stays";
    RegistryFileStore reopened(sLink);
    Status hr = S_OK;
    EXPECT_EQ(QueryDword(reopened, "Width", &hr), 640u);

    // A link to a file not made yet, in a folder that is there: the first save makes it.
    const std::string sFresh = sSettings + "/fresh.reg";
    ASSERT_EQ(::symlink((sElsewhere + "/fresh.reg").c_str(), sFresh.c_str()), 0);
    {
        RegistryFileStore fresh(sFresh);
        testing::internal::CaptureStderr();
        SetDword(fresh, "Width", 640);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_NE(ReadFile(sElsewhere + "/fresh.reg").find("\"Width\"=dword:00000280"), std::string::npos);
    ASSERT_EQ(::lstat(sFresh.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    // The first link points into a folder that does not exist, unlike the fresh one above, where
    // only the file was missing. The second points at its own name and never ends.
    const struct {
        const char* szName;
        const char* szPointsAt;
    } aNowhere[] = {{"dangling", "missing/dorim.reg"}, {"loop", "registry.reg"}};
    for (const auto& c : aNowhere) {
        SCOPED_TRACE(c.szName);
        TempDir nowhere;
        const std::string sFile = nowhere.Path() + "/registry.reg";
        ASSERT_EQ(::symlink(c.szPointsAt, sFile.c_str()), 0);
        RegistryFileStore store(sFile);
        testing::internal::CaptureStderr();
        SetDword(store, "Width", 640);
        SetDword(store, "Width", 800);
        const std::string sErr = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1) << sErr;
        EXPECT_NE(sErr.find(sFile + " is a symbolic link that cannot be followed"), std::string::npos)
            << sErr;
        // readlink adds no NUL; the zeroed buffer and the one byte held back supply it.
        char szPointsAt[256] = {};
        ASSERT_GT(::readlink(sFile.c_str(), szPointsAt, sizeof(szPointsAt) - 1), 0);
        EXPECT_STREQ(szPointsAt, c.szPointsAt);
        EXPECT_EQ(QueryDword(store, "Width", &hr), 800u) << "still held for the rest of the run";
    }
}

// A folder that cannot take the file is said once, not at every write; once a write has gone
// through again, the next failure is news and is said again.
TEST(RegistryFileStore, AFailingSaveIsSaidOnceUntilASaveSucceeds)
{
    TempDir dir;
    const std::string sFolder = dir.Path() + "/Dorim";
    const std::string sFile = sFolder + "/registry.reg";
    WriteFile(sFolder, "a file where the folder should be");
    RegistryFileStore store(sFile);
    // Makes nWrites saves, each with a new value from 640 up, and returns how many lines they
    // wrote to stderr.
    const auto linesOfWrites = [&](int nWrites) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < nWrites; ++i) {
            SetDword(store, "Width", static_cast<uint32_t>(640 + i));
        }
        const std::string sErr = testing::internal::GetCapturedStderr();
        return std::count(sErr.begin(), sErr.end(), '\n');
    };
    EXPECT_EQ(linesOfWrites(4), 1);
    // With the plain file gone the store can make the folder itself, so the next save succeeds
    // without a word.
    ASSERT_EQ(::unlink(sFolder.c_str()), 0);
    EXPECT_EQ(linesOfWrites(1), 0);
    // The single write stored 640 + 0, which is 0x280.
    EXPECT_NE(ReadFile(sFile).find("\"Width\"=dword:00000280"), std::string::npos);
    // The folder gives way to a plain file again, so the same store fails anew after a success and
    // must say so once more.
    std::system(("rm -rf '" + sFolder + "'").c_str());
    WriteFile(sFolder, "in the way again");
    EXPECT_EQ(linesOfWrites(3), 1);
}

// Before a value that could not be read is written over, the file as read is kept: a copy made
// then, or the one made at the start when the file could not be read whole.
TEST(RegistryFileStore, TheFileAsReadIsKeptWhenAsked)
{
    TempDir dir;
    const std::string sFile = dir.Path() + "/registry.reg";
    // The file is well formed, so nothing is put aside when it is read; "twelve" is merely a
    // string that Played3 is about to lose.
    const std::string sText =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]\n"
        "\"Played3\"=\"twelve\"\n";
    WriteFile(sFile, sText);
    WriteFile(sFile + ".bad", "an earlier run's");
    RegistryFileStore store(sFile);
    // This save changes the file before the copy is asked for, so the copy has to hold the text as
    // first read, not what is on disk by then.
    SetDword(store, "Width", 640);
    std::string sKept;
    std::string sWhy;
    ASSERT_EQ(store.KeepAsRead(&sKept, &sWhy), S_OK) << sWhy;
    EXPECT_EQ(sKept, sFile + ".bad.1");
    SetDword(store, "Played3", 1);
    // The later write to Played3 must not reach the copy.
    EXPECT_EQ(ReadFile(sKept), sText);
    EXPECT_EQ(ReadFile(sFile + ".bad"), "an earlier run's");
    std::string sAgain;
    ASSERT_EQ(store.KeepAsRead(&sAgain, &sWhy), S_OK);
    EXPECT_EQ(sAgain, sKept) << "one copy a run";

    WriteFile(sFile, "garbage");
    RegistryFileStore corrupt(sFile);
    testing::internal::CaptureStderr();
    ASSERT_EQ(corrupt.KeepAsRead(&sKept, &sWhy), S_OK) << sWhy;
    testing::internal::GetCapturedStderr();
    // .bad and .bad.1 are both taken by now, so the third copy gets the next number.
    EXPECT_EQ(sKept, sFile + ".bad.2");
    EXPECT_EQ(ReadFile(sKept), "garbage");

    RegistryFileStore fresh(dir.Path() + "/none.reg");
    EXPECT_TRUE(Failed(fresh.KeepAsRead(&sKept, &sWhy))) << "nothing was read, so nothing can be kept";
}
