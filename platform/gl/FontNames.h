#pragma once
// The names a face is looked for under, the way the game's fonts are named: old and vendor names
// are replaced by their usual substitutes in turn ("TimesRoman" -> "Times New Roman" -> "Times"),
// and a generic family ("serif") comes last. Each platform's FontMatch tries them in order.
#include <string>
#include <vector>

std::vector<std::string> FontNameChain(const char* szFaceName);

// "serif", "sans-serif", "monospace" and the other generic families.
bool IsGenericFamily(const std::string& sName);

// Font names compare without regard to case.
bool SameFontName(const std::string& a, const char* b);
