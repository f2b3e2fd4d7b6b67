// One reading of a mesh's text serves many models: each builds its own buffer and texture, and a
// refused reading fails every model with the line LoadAse gives for the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "models/MeshVertex.h"
#include "models/Model.h"
#include "models/ParsedAse.h"
#include "platform/null/RecordingDevice.h"
#include "platform/null/RecordingDeviceObjects.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/TempFiles.h"

namespace {

// The cast holds only for buffers made by a RecordingDevice. The returned reference lives no
// longer than the buffer.
const std::vector<uint8_t>& BytesOf(const VertexBufferRef& pBuffer)
{
    return static_cast<const RecordingVertexBuffer&>(*pBuffer).Bytes();
}

// Tells which file a texture was made from, under the same condition: the texture must come from a
// RecordingDevice.
std::string TextureFileOf(const TextureRef& pTexture)
{
    return static_cast<const RecordingTexture&>(*pTexture).GetFileName();
}

class ParsedAseTest : public ::testing::Test {
protected:
    ParsedAseTest() { device.SetAnyFileMakesTexture(true); }

    TempFiles files;
    RecordingDevice device;
};

// Compares two models built from one reading with a third loaded from a file of the same text.
// Counts, tables and buffer bytes must agree, while the device objects must be separate.
TEST_F(ParsedAseTest, OneReadingBuildsSeparateModelsAsLoadAseWould)
{
    // The name in the text must lose to the one passed to each load, as the texture checks below
    // show.
    const std::string text = WriteAse({Grid(3)}, {"Unused.jpg"});
    Model fromFile;
    ASSERT_EQ(fromFile.LoadAse(&device, files.Write("piece.ase", text).c_str(), "A.jpg"), S_OK);
    ParsedAse parsed;
    // True announces that a texture name will be passed when models are built from this reading.
    ASSERT_TRUE(parsed.Parse(text, true));
    Model first, second;
    ASSERT_EQ(first.LoadAseFromParsed(&device, "piece.ase", parsed, "A.jpg"), S_OK);
    ASSERT_EQ(second.LoadAseFromParsed(&device, "piece.ase", parsed, "B.jpg"), S_OK);

    for (const Model* pModel : {&first, &second}) {
        ASSERT_TRUE(pModel->IsLoaded());
        EXPECT_EQ(pModel->m_nMeshes, fromFile.m_nMeshes);
        EXPECT_EQ(pModel->m_nTextures, fromFile.m_nTextures);
        EXPECT_EQ(pModel->m_pnVertices, fromFile.m_pnVertices);
        EXPECT_EQ(pModel->m_pnFaces, fromFile.m_pnFaces);
        EXPECT_EQ(pModel->m_pnTextureIndex, fromFile.m_pnTextureIndex);
        ASSERT_EQ(pModel->m_ppVertexBuffers.size(), 1u);
        EXPECT_EQ(BytesOf(pModel->m_ppVertexBuffers[0]), BytesOf(fromFile.m_ppVertexBuffers[0]));
    }
    // Equal bytes but different buffers: each model made its own, so releasing the first must
    // leave the second whole.
    EXPECT_NE(first.m_ppVertexBuffers[0], second.m_ppVertexBuffers[0]);
    EXPECT_EQ(TextureFileOf(first.m_ppTextures[0]), "A.jpg");
    EXPECT_EQ(TextureFileOf(second.m_ppTextures[0]), "B.jpg");
    first.ReleaseMesh();
    EXPECT_TRUE(second.m_ppVertexBuffers[0] && second.m_ppTextures[0]);
}

// The expected message is taken from LoadAse itself instead of being spelled out, so its wording
// may change freely as long as both ways of loading change together.
TEST_F(ParsedAseTest, RefusedReadingFailsEveryModelWithTheLineOfLoadAse)
{
    struct Case {
        const char* szName;
        std::string text;
        const char* szTexture;
    };
    // A sound text, from which the first case is cut in half and which the last uses unchanged.
    // There only the passed name is at fault, at 20 characters. An empty szTexture, as in the
    // third case, means the mesh's own names are used.
    const std::string good = WriteAse({OneTriangle()}, {"Face.jpg"});
    const Case aCases[] = {
        {"Truncated", good.substr(0, good.size() / 2), "A.jpg"},
        {"TwoMeshesForANamedTexture", WriteAse({OneTriangle(), OneTriangle()}, {"Face.jpg"}), "A.jpg"},
        {"TextureIndexBeyondTheNames", WriteAse({OneTriangle(1)}, {"Face.jpg"}), ""},
        {"PassedNameTooLong", good, "TwentyCharacters.jpg"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        const std::string path = files.Write("bad.ase", c.text);
        Model model;
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(model.LoadAse(&device, path.c_str(), c.szTexture), E_FAIL);
        const std::string expected = ::testing::internal::GetCapturedStderr();
        ParsedAse parsed;
        // The result is left unchecked because Parse learns only whether a name will be passed,
        // not the name. It can't foresee the last case, which has to fail in LoadAseFromParsed.
        parsed.Parse(c.text, c.szTexture[0] != '\0');
        // Run twice because one refused reading may be handed to several models, and each must get
        // the same line, not just the first.
        for (int i = 0; i < 2; ++i) {
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(model.LoadAseFromParsed(&device, path.c_str(), parsed, c.szTexture), E_FAIL);
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
            EXPECT_FALSE(model.IsLoaded());
        }
        // The device serves all the cases, so anything left over by one failed load would show
        // here.
        EXPECT_EQ(device.LiveVertexBuffers(), 0);
        EXPECT_EQ(device.LiveTextures(), 0);
    }
}

// A reading is tied to the flag given to Parse: true needs a passed name, false needs an empty
// one. Either mix-up has to fail with one line on stderr, which makes two newlines in all.
TEST_F(ParsedAseTest, ReadingMadeForTheOtherTextureChoiceIsRefused)
{
    const std::string text = WriteAse({OneTriangle()}, {"Face.jpg"});
    ParsedAse forNamed, forOwnNames;
    ASSERT_TRUE(forNamed.Parse(text, true));
    ASSERT_TRUE(forOwnNames.Parse(text, false));
    EXPECT_EQ(forOwnNames.GetTextureNames(), std::vector<std::string>{"Face.jpg"});
    Model model;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(model.LoadAseFromParsed(&device, "m.ase", forNamed, ""), E_FAIL);
    EXPECT_EQ(model.LoadAseFromParsed(&device, "m.ase", forOwnNames, "A.jpg"), E_FAIL);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_FALSE(model.IsLoaded());
    // A refusal spoils neither the reading nor the model: the same pair loads once the choice
    // matches.
    EXPECT_EQ(model.LoadAseFromParsed(&device, "m.ase", forOwnNames, ""), S_OK);
    EXPECT_EQ(TextureFileOf(model.m_ppTextures[0]), "Face.jpg");
}

}  // namespace
