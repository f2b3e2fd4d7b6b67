// The mesh reader on broken files: each fails with E_FAIL, leaves the model empty, names the file
// and the fault on one stderr line and creates nothing that outlives the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

using namespace std::string_literals;

// The text is a std::string so that it can hold NUL bytes. An empty szTexture leaves the choice to
// the file's own name list. szName becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct BadCase {
    const char* szName;
    std::string text;
    const char* szTexture;
    const char* szWhy;  // expected in the stderr line
};

// The good one-triangle file with the first occurrence of `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to, int32_t nTextureIndex = 0)
{
    std::string s = WriteAse({OneTriangle(nTextureIndex)}, {"Face.jpg"});
    const size_t n = s.find(from);
    // If the writer's layout changes and `from` is no longer there, the returned text begins with
    // a wrong first token. The load then fails for another reason than the case expects, and the
    // stale edit shows instead of passing unnoticed.
    return n == std::string::npos ? "edit not found: " + from : s.replace(n, from.size(), to);
}

// The good file cut right after the first occurrence of `marker`.
std::string CutAfter(const std::string& marker)
{
    const std::string s = WriteAse({OneTriangle()}, {"Face.jpg"});
    const size_t n = s.find(marker);
    // The marker itself stays in the text, so the reader runs out of input at the token after it.
    // A missing marker gives text with a wrong first token, as in Edited.
    return n == std::string::npos ? "marker not found: " + marker : s.substr(0, n + marker.size());
}

// The rows follow the order in which a file is read: header, names, search for the mesh, texture
// index, counts, then the vertex, face, texture and normal blocks. Most rows change one thing in a
// good file, so the expected words point at that one fault.
std::vector<BadCase> BadCases()
{
    // Used whole where the fault lies outside the mesh text: a byte order mark put in front, or a
    // passed texture name of 20 characters where 19 are allowed.
    const std::string good = WriteAse({OneTriangle()}, {"Face.jpg"});
    // Some faults surface later than they are made. With a vertex count of 4 over three vertices,
    // the closing brace is taken for the fourth vertex's keyword and "*MESH_FACE_LIST" for its
    // index. "4.0000" first occurs as x of the second vertex, and 1e39 is a valid number but above
    // the largest float, about 3.4e38. EndsBeforeLastBrace has all its numbers and still fails for
    // want of the closing brace. The last row needs the s suffix, since a plain literal would end
    // at its first NUL byte.
    return {
        {"Empty", "", "", "file ends in the header"},
        {"WrongFirstToken", "*3DSMAX_ASCIIEXPORTX 1 1 a.jpg", "", "first token"},
        {"ByteOrderMark", "\xEF\xBB\xBF" + good, "", "first token"},
        {"MeshCountNotANumber", "*3DSMAX_ASCIIEXPORT one 1", "", "\"one\" is not an integer"},
        {"MeshCountWithTrailingText", "*3DSMAX_ASCIIEXPORT 1x 1", "", "\"1x\" is not an integer"},
        {"MeshCountOverflows", "*3DSMAX_ASCIIEXPORT 99999999999 1", "", "32-bit"},
        {"NegativeMeshCount", "*3DSMAX_ASCIIEXPORT -1 0", "", "mesh count -1"},
        {"TooManyMeshes", "*3DSMAX_ASCIIEXPORT 1025 0", "", "mesh count 1025"},
        {"NegativeNameCount", "*3DSMAX_ASCIIEXPORT 1 -2", "", "texture name count -2"},
        {"TooManyNames", "*3DSMAX_ASCIIEXPORT 1 1025", "", "texture name count 1025"},
        {"EndsInNameList", "*3DSMAX_ASCIIEXPORT 0 3 a.jpg b.jpg", "", "ends in the texture name list"},
        {"NameTooLong", "*3DSMAX_ASCIIEXPORT 0 1 abcdefghijklmnop.jpg", "", "longer than 19"},
        {"PassedNameTooLong", good, "abcdefghijklmnop.jpg", "longer than 19"},
        {"EndsBeforeMesh", "*3DSMAX_ASCIIEXPORT 1 1 a.jpg *MESH_NUMVERTEX", "", "search for *MESH of mesh 0"},
        {"EndsBeforeTimeValue", CutAfter("*MESH {"), "", "search for *TIMEVALUE"},
        {"SecondMeshMissing", Edited("*3DSMAX_ASCIIEXPORT\t1", "*3DSMAX_ASCIIEXPORT\t2"), "",
         "*MESH of mesh 1"},
        {"TextureIndexNotANumber", Edited("*TIMEVALUE 0", "*TIMEVALUE zero"), "", "\"zero\""},
        {"TextureIndexBeyondNames", Edited("*TIMEVALUE 0", "*TIMEVALUE 1"), "", "texture index 1"},
        {"NegativeTextureIndex", Edited("*TIMEVALUE 0", "*TIMEVALUE -1"), "", "texture index -1"},
        {"PassedNameNeedsIndexZero", Edited("*TIMEVALUE 0", "*TIMEVALUE 1"), "R01.jpg", "texture index 1"},
        {"PassedNameNeedsOneMesh", WriteAse({OneTriangle(), OneTriangle()}, {}), "R01.jpg",
         "one mesh, not 2"},
        {"PassedNameWithNoMesh", "*3DSMAX_ASCIIEXPORT 0 0", "R01.jpg", "one mesh, not 0"},
        {"NegativeVertexCount", Edited("*MESH_NUMVERTEX 3", "*MESH_NUMVERTEX -3"), "", "vertex count -3"},
        {"HugeVertexCount", Edited("*MESH_NUMVERTEX 3", "*MESH_NUMVERTEX 1000001"), "",
         "vertex count 1000001"},
        {"HugeFaceCount", Edited("*MESH_NUMFACES 1", "*MESH_NUMFACES 2000000"), "", "face count 2000000"},
        {"VertexCountBeyondList", Edited("*MESH_NUMVERTEX 3", "*MESH_NUMVERTEX 4"), "",
         "\"*MESH_FACE_LIST\" is not an integer"},
        {"CoordinateNotANumber", Edited("4.0000", "four"), "", "\"four\" is not a number"},
        {"CoordinateWithTwoSigns", Edited("4.0000", "+-4"), "", "\"+-4\" is not a number"},
        {"CoordinateOnlyAPoint", Edited("4.0000", "."), "", "\".\" is not a float"},
        {"CoordinateInfinite", Edited("4.0000", "inf"), "", "\"inf\" is not a number"},
        {"CoordinateBeyondFloat", Edited("4.0000", "1e39"), "", "\"1e39\" is not a float"},
        {"EndsInVertexBlock", CutAfter("*MESH_VERTEX    1"), "", "ends in the vertex block of mesh 0"},
        {"FaceIndexNotBelowV", Edited("C:    2", "C:    3"), "", "vertex index 3"},
        {"NegativeFaceIndex", Edited("A:    0", "A:   -1"), "", "vertex index -1"},
        {"SmoothingGroupList", Edited("*MESH_SMOOTHING 1", "*MESH_SMOOTHING 1,2"), "",
         "\"1,2\" is not an integer"},
        {"EndsInFaceBlock", CutAfter("B:    1"), "", "ends in the face block"},
        {"NegativeTextureVertexCount", Edited("*MESH_NUMTVERTEX 3", "*MESH_NUMTVERTEX -1"), "",
         "texture vertex count -1"},
        {"EndsInTextureVertexBlock", CutAfter("*MESH_TVERT 0"), "", "ends in the texture vertex block"},
        {"TextureFaceIndexNotBelowT", Edited("*MESH_TFACE 0\t0\t1\t2", "*MESH_TFACE 0\t0\t1\t3"), "",
         "texture vertex index 3"},
        {"TextureFacesBelowFaces", Edited("*MESH_NUMTVFACES 1", "*MESH_NUMTVFACES 0"), "",
         "texture face count 0 is below the face count 1"},
        {"EndsInTextureFaceBlock", CutAfter("*MESH_TFACE 0"), "", "ends in the texture face block"},
        {"NormalNotANumber", Edited("0.5000\t0.6000", "0.5000\tx"), "", "\"x\" is not a number"},
        {"EndsInNormalBlock", CutAfter("*MESH_VERTEXNORMAL 1"), "", "ends in the normal block"},
        {"EndsBeforeLastBrace", CutAfter("0.7000\t0.8000\t0.9000"), "", "ends in the normal block"},
        {"NulBytesInsteadOfNumbers", "*3DSMAX_ASCIIEXPORT \0\0 1"s, "", "is not an integer"},
    };
}

// Gets one run for each row of BadCases.
class ModelLoadAseBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ModelLoadAseBadInputTest, FailsEmptyWithOneLineNamingTheFault)
{
    const BadCase& c = GetParam();
    TempFiles files;
    RecordingDevice device;
    // Textures and buffers can all be made here, so the failure has to come from the text and not
    // from the device.
    device.SetAnyFileMakesTexture(true);
    const std::string path = files.Write("broken.ase", c.text);
    Model model;
    ::testing::internal::CaptureStderr();
    // The passed name matters to some rows: with one given, the file must hold exactly one mesh
    // and its texture index must be 0.
    const Status hr = model.LoadAse(&device, path.c_str(), c.szTexture);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(hr, E_FAIL);
    EXPECT_FALSE(model.IsLoaded());
    // The public members are checked one by one because IsLoaded alone would not show a count or
    // list left over from a half-finished read.
    EXPECT_EQ(model.m_nMeshes, 0);
    EXPECT_EQ(model.m_nTextures, 0);
    EXPECT_TRUE(model.m_ppVertexBuffers.empty());
    EXPECT_TRUE(model.m_ppTextures.empty());
    EXPECT_TRUE(model.m_pnFaces.empty() && model.m_pnVertices.empty() && model.m_pnTextureIndex.empty());
    // Live objects are counted rather than creation calls, so a buffer made and released again
    // within the call is allowed.
    EXPECT_EQ(device.LiveVertexBuffers(), 0);
    EXPECT_EQ(device.LiveTextures(), 0);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind(path + ": cannot load mesh: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.szWhy), std::string::npos) << err;
    // One newline means one line, however many checks the bad text would fail.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    // With the log cleared, any record below comes from drawing or releasing. Both must be
    // harmless on a model whose load failed and must not reach the device.
    device.ClearLog();
    model.DrawMesh(&device);
    model.ReleaseMesh();
    EXPECT_TRUE(device.Records().empty());
}

// The name generator puts the row's szName in the test's name in place of a number.
INSTANTIATE_TEST_SUITE_P(Table, ModelLoadAseBadInputTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(ModelLoadAseMissingFileTest, FailsEmptyNamingTheFile)
{
    RecordingDevice device;
    Model model;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(model.LoadAse(&device, "no-such-mesh.ase", ""), E_FAIL);
    // The reason is the system's own words ("No such file or directory", "File not found").
    const std::string sErr = ::testing::internal::GetCapturedStderr();
    const std::string sStart = "no-such-mesh.ase: cannot load mesh: file cannot be opened: ";
    EXPECT_EQ(sErr.rfind(sStart, 0), 0u) << sErr;
    // The 1 stands for the newline, so at least one character of the system's reason must follow
    // the fixed start.
    EXPECT_GT(sErr.size(), sStart.size() + 1) << sErr;
    EXPECT_EQ(std::count(sErr.begin(), sErr.end(), '\n'), 1) << sErr;
    // Together with the count of 1 this puts the only newline at the end, with no text after it.
    EXPECT_EQ(sErr.back(), '\n') << sErr;
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_TRUE(device.Records().empty());
}

TEST(ModelLoadAseMissingFileTest, FolderInsteadOfAFileCannotBeRead)
{
    TempFiles files;
    // An empty name gives the path of the temporary folder itself, which exists but is no file.
    const std::string folder = files.Path("");
    RecordingDevice device;
    Model model;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(model.LoadAse(&device, folder.c_str(), ""), E_FAIL);
    // The whole line can be compared here, because this reason is the same fixed text on each
    // system, unlike the one for a missing file.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), folder + ": cannot load mesh: file is a directory\n");
    EXPECT_FALSE(model.IsLoaded());
}

TEST(ModelLoadAseMissingFileTest, FailureEmptiesAModelThatWasLoaded)
{
    TempFiles files;
    RecordingDevice device;
    Model model;
    // Has to succeed, or the checks at the end would find a model that was empty all along. The
    // missing A.jpg does not matter, since a load succeeds without its image.
    ASSERT_EQ(model.LoadAse(&device, files.Write("a.ase", WriteAse({OneTriangle()}, {"A.jpg"})).c_str(), ""),
              S_OK);
    ::testing::internal::CaptureStderr();
    // The header breaks off after the mesh count, so this load fails before it reaches any mesh.
    EXPECT_EQ(model.LoadAse(&device, files.Write("b.ase", "*3DSMAX_ASCIIEXPORT 1").c_str(), ""), E_FAIL);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(model.IsLoaded());
    // The buffer of the first load must be gone too, not just forgotten by the model.
    EXPECT_EQ(device.LiveVertexBuffers(), 0);
}

}  // namespace
