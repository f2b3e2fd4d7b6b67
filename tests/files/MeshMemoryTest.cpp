// What a load of a mesh file over the vertex budget holds while it reads: the file is read in pieces
// as the reading goes, so the load never holds the file's text whole. Measured on Linux's own
// figures of a process (/proc/self/status) in a child of the test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "tests/models/CompactMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), or -1.
long StatusKilobytes(const char* szField)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    char szLine[256] = {};
    long nValue = -1;
    while (pFile != nullptr && std::fgets(szLine, sizeof(szLine), pFile) != nullptr) {
        if (std::strncmp(szLine, szField, std::strlen(szField)) == 0 && szLine[std::strlen(szField)] == ':') {
            nValue = std::strtol(szLine + std::strlen(szField) + 1, nullptr, 10);
        }
    }
    if (pFile != nullptr) {
        std::fclose(pFile);
    }
    return nValue;
}

}  // namespace

// About 100 MB of meshes whose records would pass the budget at the fourth: the load's memory
// grows by well under the file's own size (reading it whole and refusing it afterwards took the
// text twice and all its records). Measured in a child from its own start, after its peak is
// reset, so that what the test process holds (a sanitizer's quarantine of the text it wrote, say)
// does not count.
TEST(MeshBudget, ALoadOverTheBudgetNeverHoldsTheFile)
{
    TempFiles files;
    size_t nFileBytes = 0;
    {
        const std::string sText = CompactMeshes(6, 200000);
        nFileBytes = sText.size();
        files.Write("Big.ase", sText);
    }
    ASSERT_GT(nFileBytes, size_t{90} << 20);
    const std::string sFile = files.Path("Big.ase");
    int anPipe[2] = {};
    ASSERT_EQ(::pipe(anPipe), 0);
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::close(STDERR_FILENO);
        std::FILE* pReset = std::fopen("/proc/self/clear_refs", "w");
        const bool bReset = pReset != nullptr && std::fputs("5", pReset) >= 0 && std::fclose(pReset) == 0;
        const long anKilobytes[2] = {bReset ? StatusKilobytes("VmRSS") : -1, 0};
        RecordingDevice device;
        Model model;
        const bool bRefused = Failed(model.LoadAse(&device, sFile.c_str(), "")) && !model.IsLoaded();
        const long anResult[2] = {anKilobytes[0], StatusKilobytes("VmHWM")};
        (void)!::write(anPipe[1], anResult, sizeof(anResult));
        ::_exit(bRefused ? 0 : 1);
    }
    ::close(anPipe[1]);
    long anKilobytes[2] = {-1, -1};
    const bool bRead = ::read(anPipe[0], anKilobytes, sizeof(anKilobytes)) == sizeof(anKilobytes);
    ::close(anPipe[0]);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "the file was not refused";
    ASSERT_TRUE(bRead && anKilobytes[0] > 0 && anKilobytes[1] > 0) << "no memory figures from the child";
    const long nGrowthMB = (anKilobytes[1] - anKilobytes[0]) / 1000;
    const long nFileMB = static_cast<long>(nFileBytes / 1000000);
    EXPECT_LT(nGrowthMB, nFileMB) << "the load's growth of resident memory, for a file of " << nFileMB
                                  << " MB";
    std::printf("a %ld MB mesh file over the budget: the load grew by %ld MB at its peak\n", nFileMB,
                nGrowthMB);
}
