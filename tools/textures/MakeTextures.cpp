// Writes the game's pictures into DATA_DIR: the 54 piece faces, the materials and the icon.
#include <cstdio>
#include <string>

#include "core/DataFiles.h"
#include "tools/lib/ImageFiles.h"
#include "tools/textures/TextureImages.h"

namespace {

constexpr int kQuality = 92;

// A face's name gives its colour letter and its number ("R07.jpg"; the jokers "J01.jpg", "J02.jpg").
Image FacePicture(const GlyphRasterizer& font, const std::string& sName)
{
    // Characters 1 and 2 are read as a decimal number, so the leading zero doesn't matter:
    // "R08.jpg" gives 8, not an octal error.
    const int nNumber = std::stoi(sName.substr(1, 2));
    return sName[0] == 'J' ? MakeJokerImage(nNumber) : MakeFaceImage(font, sName[0], nNumber);
}

// Stops at the first face that can't be written; the faces written before it stay in the folder.
bool WriteFaces(const GlyphRasterizer& font, const std::string& sDir)
{
    for (const char* szName : DataFiles::kFaces) {
        if (!WriteJpeg(FacePicture(font, szName), sDir + szName, kQuality)) {
            return false;
        }
    }
    return true;
}

bool WriteMaterials(const std::string& sDir)
{
    using namespace DataFiles;
    // The && chain runs left to right, so one failed write skips the pictures after it. MakeWood
    // also uses its seed plus one, so seeds 31 and 41 share no noise between table wood and rack.
    return WriteJpeg(MakeFelt(), sDir + kFelt, kQuality) &&
           WriteJpeg(MakeWood(31, {0.50f, 0.30f, 0.16f}, {0.27f, 0.14f, 0.07f}), sDir + kWood, kQuality) &&
           WriteJpeg(MakeWood(41, {0.86f, 0.68f, 0.45f}, {0.66f, 0.46f, 0.26f}), sDir + kRack, kQuality) &&
           WriteJpeg(MakeSkin(), sDir + kSkin, kQuality) &&
           WriteJpeg(MakeMarker(), sDir + kMarker, kQuality) && WriteJpeg(MakeCuff(), sDir + kCuff, kQuality);
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 when the font doesn't open or a write fails, and 0
// once everything is written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT_FILE DATA_DIR\n", argv[0]);
        return 2;
    }
    GlyphRasterizer font;
    if (!font.Open(argv[1])) {
        return 1;
    }
    // File names are appended directly, so the folder needs its closing slash here.
    const std::string sDir = std::string(argv[2]) + "/";
    const bool bOk = WriteFaces(font, sDir) && WriteMaterials(sDir) &&
                     WritePng(MakeIcon(font, 64), sDir + DataFiles::kIcon64) &&
                     WritePng(MakeIcon(font, 128), sDir + DataFiles::kIcon128);
    return bOk ? 0 : 1;
}
