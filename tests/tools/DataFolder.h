#pragma once
// The generated data folder: the device opens files by bare name, so the tests work inside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* szDir = std::getenv("DORIM_DATA_DIR");
        ASSERT_NE(szDir, nullptr) << "DORIM_DATA_DIR is not set";
        ASSERT_EQ(chdir(szDir), 0) << "cannot enter " << szDir;
    }
};
