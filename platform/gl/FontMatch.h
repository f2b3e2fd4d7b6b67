#pragma once
// Finds the font file for a face name and weight the way the game's fonts are named: old and
// vendor names are replaced by their usual substitutes in turn ("TimesRoman" -> "Times New Roman"
// -> "Times" -> serif), and the first name the system really has a face for wins.
#include <cstdint>
#include <string>

#include "core/Status.h"

struct FontFile {
    std::string sPath;
    int32_t nIndex = 0;    // face index inside the file
    std::string sFamily;   // the family fontconfig found
    std::string sRequest;  // the name of the chain that found it
};

// nWeight: 100..900 (400 regular, 700 bold). E_FAIL when not even the generic family has a face.
// The first match waits for fontconfig's start (about 6 ms: its configuration and caches read).
Status MatchSystemFont(const char* szFaceName, int32_t nWeight, bool bItalic, FontFile* pFile);

// Starts fontconfig on a thread of its own, so that it is ready by the first match: the start-up calls it
// before making its window. Once is enough; a later call, or one after a match, does nothing.
void StartFontSystem();
