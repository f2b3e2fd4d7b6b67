#pragma once
// Text fonts made ahead: each face matched and its glyphs rasterised on a thread of its own, which
// the platform starts before the window and the GL context, whose making leaves the other cores
// idle. A device's CreateTextFont for one of them then only uploads the glyphs. A face that cannot
// be used says so on stderr when the thread meets it, as the font's own making would.
#include <vector>

#include "core/StoppableThread.h"
#include "platform/Device.h"
#include "platform/gl/FontMatch.h"
#include "platform/gl/GlyphAtlas.h"

class FontReadAhead {
public:
    // Starts making aFonts; a read-ahead still running is finished first.
    void Start(std::vector<FontDescription> aFonts);
    // After the thread is done: what was made for a font of the last Start with the same face name,
    // height, weight, slant and anti-aliasing, into *phr (E_FAIL: no face could be used), *pFile and
    // *pGlyphs. Each is handed out once; false for a font not made ahead (or taken already), which is then
    // made as usual.
    bool Take(const FontDescription& description, Status* phr, FontFile* pFile, GlyphAtlas* pGlyphs);

private:
    struct Made {
        FontDescription description;
        Status hr = E_FAIL;
        FontFile file;
        GlyphAtlas glyphs;
        bool bMade = false;  // the thread got to it
        bool bTaken = false;
    };
    std::vector<Made> m_aMade;  // filled by the thread until it is joined
    StoppableThread m_Thread;   // joined before m_aMade goes
};
