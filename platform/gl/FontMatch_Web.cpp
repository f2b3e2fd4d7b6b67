// The browser has no font system to ask: every face the game names is served by the one font file
// shipped with the page, Liberation Serif Bold, which is what the desktop's name chain finds for the
// game's "TimesRoman" bold.
#include "platform/gl/FontMatch.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

constexpr const char* kShippedFont = "LiberationSerif-Bold.ttf";  // in the data folder

}  // namespace

void StartFontSystem() {}

Status MatchSystemFont(const char* szFaceName, int32_t /*nWeight*/, bool /*bItalic*/, FontFile* pFile)
{
    struct stat info {};
    if (::stat(kShippedFont, &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fprintf(stderr, "Dorim: the font file %s is missing\n", kShippedFont);
        return E_FAIL;
    }
    pFile->sPath = kShippedFont;
    pFile->nIndex = 0;
    pFile->sFamily = "Liberation Serif";
    pFile->sRequest = szFaceName != nullptr ? szFaceName : "";
    return S_OK;
}
