/*
 * Makes glyphs for a list of fonts on one thread and hands the results over on request. Start lays
 * out one slot per font and the thread fills them in order. Take joins the thread before it reads
 * a slot, so the slots need no lock.
 */
#include "platform/gl/FontReadAhead.h"

#include <cstring>
#include <utility>

#include "platform/gl/GlTextFont.h"

namespace {

// What GlTextFont's glyphs depend on.
bool SameGlyphs(const FontDescription& a, const FontDescription& b)
{
    return std::strcmp(a.szFaceName, b.szFaceName) == 0 && a.nHeight == b.nHeight && a.nWeight == b.nWeight &&
           a.bItalic == b.bItalic && a.bAntiAliased == b.bAntiAliased;
}

}  // namespace

void FontReadAhead::Start(std::vector<FontDescription> aFonts)
{
    // The old thread writes through references into m_aMade, so it must end before assign replaces
    // the elements.
    m_Thread.Join();
    m_aMade.assign(aFonts.size(), Made());
    for (size_t i = 0; i < aFonts.size(); ++i) {
        m_aMade[i].description = aFonts[i];
    }
    m_Thread.Start([this](const StopToken& stop) {
        for (Made& made : m_aMade) {
            if (stop.StopRequested()) {
                return;
            }
            made.hr = GlTextFont::MakeGlyphs(made.description, &made.file, &made.glyphs);
            made.bMade = true;
        }
    });
}

bool FontReadAhead::Take(const FontDescription& description, Status* phr, FontFile* pFile,
                         GlyphAtlas* pGlyphs)
{
    m_Thread.Join();
    for (Made& made : m_aMade) {
        // A stop leaves later slots with bMade false, and they are passed over here.
        if (made.bMade && !made.bTaken && SameGlyphs(made.description, description)) {
            made.bTaken = true;
            *phr = made.hr;
            *pFile = std::move(made.file);
            *pGlyphs = std::move(made.glyphs);
            return true;
        }
    }
    return false;
}
