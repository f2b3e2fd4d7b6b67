// The decoded-image cache: one decode per unchanged file, a fresh decode for a changed one, and
// failures that are never kept and named once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/gl/ImageFileCache.h"
#include "platform/gl/ImageReadAhead.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/TempFiles.h"

namespace {

// nCount faces face0.jpg, face1.jpg, ... of nWidth x nHeight, face i all of grey nStep * i.
std::vector<std::string> WriteGreyFaces(const TempFiles& files, int nCount, int nWidth, int nHeight,
                                        int nStep)
{
    std::vector<std::string> aFaces;
    for (int i = 0; i < nCount; ++i) {
        aFaces.push_back(files.Write("face" + std::to_string(i) + ".jpg",
                                     GreyJpeg(nWidth, nHeight, static_cast<unsigned char>(nStep * i))));
    }
    return aFaces;
}

TEST(ImageFileCacheTest, SameFileDecodesOnceUntilCleared)
{
    TempFiles files;
    const std::string sFace = files.Write("face.jpg", GreyJpeg(8, 4, 40));
    ImageFileCache cache;
    std::shared_ptr<const MipChain> pFirst, pSecond, pAfterClear;
    ASSERT_EQ(cache.Load(sFace.c_str(), &pFirst), S_OK);
    ASSERT_EQ(cache.Load(sFace.c_str(), &pSecond), S_OK);
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(pFirst->size(), 4u);  // 8 x 4, 4 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(cache.GetCount(), 1u);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
    ASSERT_EQ(cache.Load(sFace.c_str(), &pAfterClear), S_OK);
    EXPECT_NE(pAfterClear, pFirst);
    EXPECT_EQ(pAfterClear->front().aRgba, pFirst->front().aRgba);
}

TEST(ImageFileCacheTest, ChangedFileIsDecodedAgain)
{
    TempFiles files;
    const std::string sFace = files.Write("face.jpg", GreyJpeg(4, 4, 40));
    ImageFileCache cache;
    std::shared_ptr<const MipChain> pOld, pNew;
    ASSERT_EQ(cache.Load(sFace.c_str(), &pOld), S_OK);
    struct Change {
        const char* szName;
        std::string bytes;
    };
    const Change aChanges[] = {{"same size, other pixels", GreyJpeg(4, 4, 41)},
                               {"other dimensions", GreyJpeg(2, 2, 200)}};
    std::filesystem::file_time_type modified = std::filesystem::last_write_time(sFace);
    for (const Change& change : aChanges) {
        SCOPED_TRACE(change.szName);
        files.Write("face.jpg", change.bytes);
        // Each change 5 s after the one before, even where the time is kept in whole seconds (both
        // pictures are of the same file size, so only the time tells them apart).
        modified += std::chrono::seconds(5);
        std::filesystem::last_write_time(sFace, modified);
        ASSERT_EQ(cache.Load(sFace.c_str(), &pNew), S_OK);
        EXPECT_NE(pNew->front().aRgba, pOld->front().aRgba);
        pOld = pNew;
    }
}

// A file that fails is named once, however often it is loaded (the two pieces of a face, a
// change of device) and whether or not the cache was cleared; changed, it is tried and named again.
TEST(ImageFileCacheTest, FailuresAreNamedOnceAndNotKept)
{
    TempFiles files;
    const std::string sBad = files.Write("bad.jpg", "not a jpeg");
    const std::string sMissing = files.Path("missing.jpg");
    ImageFileCache cache;
    const auto linesOfLoads = [&](const std::string& sPath, int nLoads) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < nLoads; ++i) {
            std::shared_ptr<const MipChain> pChain;
            EXPECT_EQ(cache.Load(sPath.c_str(), &pChain), E_FAIL);
            EXPECT_FALSE(pChain);
            cache.Clear();
        }
        const std::string sErr = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(sErr.empty() || sErr.find(sPath) != std::string::npos) << sErr;
        return std::count(sErr.begin(), sErr.end(), '\n');
    };
    EXPECT_EQ(linesOfLoads(sBad, 3), 1);
    EXPECT_EQ(linesOfLoads(sMissing, 3), 1);
    EXPECT_EQ(cache.GetCount(), 0u);

    files.Write("bad.jpg", "still not a jpeg, and longer");
    EXPECT_EQ(linesOfLoads(sBad, 2), 1) << "a changed file is news";
    files.Write("missing.jpg", GreyJpeg(4, 4, 40));
    std::shared_ptr<const MipChain> pChain;
    EXPECT_EQ(cache.Load(sMissing.c_str(), &pChain), S_OK) << "a file that came is loaded";
}

// A start looks each picture up many times: read ahead, peeked at, loaded for each piece that
// shows it. The whole stamp of a file is read once a load, and once more in the next load.
TEST(ImageFileCacheTest, EachStampIsReadOnceALoad)
{
    TempFiles files;
    const std::vector<std::string> aFaces = WriteGreyFaces(files, 4, 8, 8, 30);
    ImageFileCache cache;
    const auto lookUpAsAStartDoes = [&] {
        for (const std::string& sFace : aFaces) {
            cache.Prefetch(sFace.c_str());
        }
        for (const std::string& sFace : aFaces) {
            EXPECT_TRUE(cache.Peek(sFace.c_str())) << sFace;
        }
        for (int nPiece = 0; nPiece < 2; ++nPiece) {
            for (const std::string& sFace : aFaces) {
                std::shared_ptr<const MipChain> pChain;
                EXPECT_EQ(cache.Load(sFace.c_str(), &pChain), S_OK) << sFace;
            }
        }
    };
    lookUpAsAStartDoes();
    EXPECT_EQ(cache.GetStampReads(), aFaces.size());
    cache.Clear();
    lookUpAsAStartDoes();
    EXPECT_EQ(cache.GetStampReads(), 2 * aFaces.size());
}

// Only the file's identity tells a broken picture from its repair of the same size and time: the
// repair is loaded at the next load.
TEST(ImageFileCacheTest, RepairOfSameSizeAndTimeIsLoadedAtTheNextLoad)
{
    TempFiles files;
    const std::string good = GreyJpeg(4, 4, 40);
    const std::string sFace = files.Write("face.jpg", std::string(good.size(), 'x'));
    const std::string sRepair = files.Write("repair.jpg", good);
    ImageFileCache cache;
    std::shared_ptr<const MipChain> pChain;
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.Load(sFace.c_str(), &pChain), E_FAIL);
    testing::internal::GetCapturedStderr();
    const std::filesystem::file_time_type broken = std::filesystem::last_write_time(sFace);
    std::filesystem::last_write_time(sRepair, broken);
    std::filesystem::rename(sRepair, sFace);
    ASSERT_EQ(std::filesystem::file_size(sFace), good.size());
    ASSERT_EQ(std::filesystem::last_write_time(sFace), broken);
    cache.Clear();
    EXPECT_EQ(cache.Load(sFace.c_str(), &pChain), S_OK);
}

}  // namespace

// Images read ahead from several threads at once are the ones Load hands out; a file that fails is
// left out without a line, and Load then names it.
TEST(ImageFileCacheTest, PrefetchFromSeveralThreadsFeedsLoad)
{
    TempFiles files;
    const std::vector<std::string> aFaces = WriteGreyFaces(files, 6, 8, 8, 30);
    const std::string sBad = files.Write("bad.jpg", "not a jpeg");
    ImageFileCache cache;
    ::testing::internal::CaptureStderr();
    {
        std::vector<std::thread> aThreads;
        for (int t = 0; t < 3; ++t) {
            aThreads.emplace_back([&] {
                for (const std::string& sFace : aFaces) {
                    cache.Prefetch(sFace.c_str());
                }
                cache.Prefetch(sBad.c_str());
            });
        }
        for (std::thread& thread : aThreads) {
            thread.join();
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cache.GetCount(), aFaces.size());
    for (size_t i = 0; i < aFaces.size(); ++i) {
        std::shared_ptr<const MipChain> pFirst, pSecond;
        ASSERT_EQ(cache.Load(aFaces[i].c_str(), &pFirst), S_OK);
        ASSERT_EQ(cache.Load(aFaces[i].c_str(), &pSecond), S_OK);
        EXPECT_EQ(pFirst, pSecond);
        EXPECT_EQ(pFirst->front().aRgba.at(0), 30 * i);
    }
    std::shared_ptr<const MipChain> pBad;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache.Load(sBad.c_str(), &pBad), E_FAIL);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(sBad + ": cannot load image: "),
              std::string::npos);
}

// The platform's read-ahead fills the cache on its own threads while the caller may already load
// from it: each load gets its own file's image whether the read-ahead decoded it first or not, and
// every file is kept once the read-ahead is over.
TEST(ImageFileCacheTest, ReadAheadFillsTheCacheWhileItIsLoadedFrom)
{
    TempFiles files;
    const std::vector<std::string> aFaces = WriteGreyFaces(files, 16, 16, 8, 10);
    ImageReadAhead ahead;
    ahead.Start(aFaces);
    std::vector<std::shared_ptr<const MipChain>> aLoaded;
    for (auto it = aFaces.rbegin(); it != aFaces.rend(); ++it) {
        std::shared_ptr<const MipChain> pChain;
        ASSERT_EQ(ahead.Cache()->Load(it->c_str(), &pChain), S_OK) << *it;
        aLoaded.push_back(pChain);
    }
    ahead.Wait();
    EXPECT_EQ(ahead.Cache()->GetCount(), aFaces.size());
    for (size_t i = 0; i < aFaces.size(); ++i) {
        const MipChain& chain = *aLoaded[aFaces.size() - 1 - i];
        ASSERT_EQ(chain.front().nWidth, 16u) << aFaces[i];
        EXPECT_NEAR(chain.front().aRgba[0], 10 * static_cast<int>(i), 2) << aFaces[i];
    }
}
