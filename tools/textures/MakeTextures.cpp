// Writes the game's pictures into DATA_DIR: the 54 piece faces, the materials and the icon.
#include <cstdio>
#include <string>

#include "tools/lib/ImageFiles.h"
#include "tools/textures/TextureImages.h"

namespace {

constexpr int kQuality = 92;

std::string FaceName(char cColour, int nNumber)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%c%02d.jpg", cColour, nNumber);
    return sz;
}

bool WriteFaces(const GlyphRasterizer& font, const std::string& sDir)
{
    for (char c : {'R', 'Y', 'L', 'B'}) {
        for (int n = 1; n <= 13; ++n) {
            if (!WriteJpeg(MakeFaceImage(font, c, n), sDir + FaceName(c, n), kQuality)) {
                return false;
            }
        }
    }
    return WriteJpeg(MakeJokerImage(1), sDir + FaceName('J', 1), kQuality) &&
           WriteJpeg(MakeJokerImage(2), sDir + FaceName('J', 2), kQuality);
}

bool WriteMaterials(const std::string& sDir)
{
    return WriteJpeg(MakeFelt(), sDir + "Felt.jpg", kQuality) &&
           WriteJpeg(MakeWood(31, {0.50f, 0.30f, 0.16f}, {0.27f, 0.14f, 0.07f}), sDir + "Wood.jpg", kQuality) &&
           WriteJpeg(MakeWood(41, {0.86f, 0.68f, 0.45f}, {0.66f, 0.46f, 0.26f}), sDir + "Rack.jpg", kQuality) &&
           WriteJpeg(MakeSkin(), sDir + "Skin.jpg", kQuality) && WriteJpeg(MakeMarker(), sDir + "Marker.jpg", kQuality) &&
           WriteJpeg(MakeCuff(), sDir + "Cuff.jpg", kQuality);
}

}  // namespace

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
    const std::string sDir = std::string(argv[2]) + "/";
    const bool bOk = WriteFaces(font, sDir) && WriteMaterials(sDir) && WritePng(MakeIcon(font, 64), sDir + "Dorim64.png") &&
                     WritePng(MakeIcon(font, 128), sDir + "Dorim128.png");
    return bOk ? 0 : 1;
}
