/*
 * Builds the ordered list of names to try for a face. FontNameChain starts with the name asked
 * for, follows kSubstitutes link by link, and closes with the family that GenericFor picks from
 * the names gathered.
 */
#include "platform/gl/FontNames.h"

#include <strings.h>

namespace {

struct Substitute {
    const char* szName;
    const char* szBy;
};

// Each name is tried, then its substitute, until a name has none; the generic family comes last.
constexpr Substitute kSubstitutes[] = {
    {"TimesRoman", "Times New Roman"},
    {"Tms Rmn", "Times New Roman"},
    {"Times Roman", "Times New Roman"},
    {"Times New Roman", "Times"},
    {"Helv", "Arial"},
    {"MS Sans Serif", "Arial"},
    {"Arial", "Helvetica"},
    {"Courier", "Courier New"},
    {"Courier New", "Liberation Mono"},
};

const char* const kGenericFamilies[] = {"serif",   "sans-serif", "monospace",
                                        "cursive", "fantasy",    "system-ui"};

const char* GenericFor(const std::vector<std::string>& aChain)
{
    // The earliest name with a hint decides. "Helv", "Arial" and "Helvetica" give none, so that
    // chain ends in sans-serif, as an empty one does.
    for (const std::string& sName : aChain) {
        if (sName.find("Times") != std::string::npos || sName.find("Serif") != std::string::npos) {
            return "serif";
        }
        if (sName.find("Courier") != std::string::npos || sName.find("Mono") != std::string::npos) {
            return "monospace";
        }
    }
    return "sans-serif";
}

}  // namespace

bool SameFontName(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

bool IsGenericFamily(const std::string& sName)
{
    for (const char* szGeneric : kGenericFamilies) {
        if (SameFontName(sName, szGeneric)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> FontNameChain(const char* szFaceName)
{
    std::vector<std::string> aChain;
    if (szFaceName != nullptr && szFaceName[0] != '\0') {
        aChain.emplace_back(szFaceName);
    }
    // Only the newest name is looked up: "Courier" adds "Courier New", then "Liberation Mono",
    // which has no entry and ends the loop. The limit of 8 stops a circle in the table from
    // running forever.
    for (bool bFound = !aChain.empty(); bFound && aChain.size() < 8;) {
        bFound = false;
        for (const Substitute& substitute : kSubstitutes) {
            if (SameFontName(aChain.back(), substitute.szName)) {
                aChain.emplace_back(substitute.szBy);
                bFound = true;
                break;
            }
        }
    }
    // A null or empty face name still gets one entry here, so back() is valid on the result.
    if (aChain.empty() || !IsGenericFamily(aChain.back())) {
        aChain.emplace_back(GenericFor(aChain));
    }
    return aChain;
}
