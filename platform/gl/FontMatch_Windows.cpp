#include "platform/gl/FontMatch.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "core/FilePaths.h"
#include "core/RegularFile.h"
#include "core/WindowsText.h"
#include "platform/gl/FontNames.h"

namespace {

// The face shipped in the game's data folder (the working folder), for a system without the face
// asked for: wine has no Times New Roman, and a stripped-down Windows may have none either.
constexpr const char* kShippedFile = "LiberationSerif-Bold.ttf";
constexpr const char* kShippedFamily = "Liberation Serif";

std::string FontsFolder()
{
    wchar_t* szFolder = nullptr;
    std::string sFolder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Fonts, KF_FLAG_DEFAULT, nullptr, &szFolder))) {
        sFolder = Utf8FromWide(szFolder);
    }
    ::CoTaskMemFree(szFolder);
    return sFolder;
}

// The installed fonts as the system lists them: "Times New Roman Bold (TrueType)" -> "timesbd.ttf".
struct InstalledFont {
    std::string sName;
    std::string sFile;
};

std::vector<InstalledFont> InstalledFonts()
{
    std::vector<InstalledFont> aFonts;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                        KEY_READ, &hKey) != ERROR_SUCCESS) {
        return aFonts;
    }
    for (DWORD nIndex = 0;; ++nIndex) {
        wchar_t szName[512] = {};
        wchar_t szFile[MAX_PATH] = {};
        DWORD nNameLength = sizeof(szName) / sizeof(szName[0]);
        DWORD nFileBytes = sizeof(szFile) - sizeof(szFile[0]);
        DWORD nType = 0;
        const LSTATUS nError = ::RegEnumValueW(hKey, nIndex, szName, &nNameLength, nullptr, &nType,
                                               reinterpret_cast<BYTE*>(szFile), &nFileBytes);
        if (nError == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (nError == ERROR_SUCCESS && nType == REG_SZ) {
            aFonts.push_back({Utf8FromWide(szName), Utf8FromWide(szFile)});
        }
    }
    ::RegCloseKey(hKey);
    return aFonts;
}

// "Bold", "Italic", "Bold Italic" or "" as the font list spells a face's style.
std::string StyleName(int32_t nWeight, bool bItalic)
{
    const bool bBold = nWeight >= 600;
    return bBold && bItalic ? " Bold Italic" : bBold ? " Bold" : bItalic ? " Italic" : "";
}

bool MatchInstalled(const std::vector<InstalledFont>& aFonts, const std::string& sFolder,
                    const std::string& sName, int32_t nWeight, bool bItalic, FontFile* pFile)
{
    const std::string sFace = sName + StyleName(nWeight, bItalic);
    for (const char* szKind : {" (TrueType)", " (OpenType)"}) {
        for (const InstalledFont& font : aFonts) {
            if (!SameFontName(font.sName, (sFace + szKind).c_str())) {
                continue;
            }
            const bool bAbsolute = font.sFile.size() > 2 && font.sFile[1] == ':';
            const std::string sPath = bAbsolute ? font.sFile : JoinPath(sFolder, font.sFile);
            if (IsRegularFile(sPath)) {
                *pFile = FontFile{sPath, 0, sName, sName};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void StartFontSystem()
{
    // The font list is one registry key read at the first match: nothing to start early.
}

Status MatchSystemFont(const char* szFaceName, int32_t nWeight, bool bItalic, FontFile* pFile)
{
    const int32_t nUsedWeight = nWeight <= 0 ? 400 : nWeight;  // 0: no preference
    const std::vector<InstalledFont> aFonts = InstalledFonts();
    const std::string sFolder = FontsFolder();
    for (const std::string& sName : FontNameChain(szFaceName)) {
        if (IsGenericFamily(sName)) {
            break;
        }
        if (MatchInstalled(aFonts, sFolder, sName, nUsedWeight, bItalic, pFile)) {
            return S_OK;
        }
    }
    if (!IsRegularFile(kShippedFile)) {
        return E_FAIL;
    }
    const std::string sWorking = WorkingFolder();
    *pFile = FontFile{sWorking.empty() ? std::string(kShippedFile) : JoinPath(sWorking, kShippedFile), 0,
                      kShippedFamily, FontNameChain(szFaceName).back()};
    return S_OK;
}
