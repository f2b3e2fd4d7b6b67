#include "platform/gl/FontMatch.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

bool SameName(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

bool IsGeneric(const std::string& sName)
{
    for (const char* szGeneric : kGenericFamilies) {
        if (SameName(sName, szGeneric)) {
            return true;
        }
    }
    return false;
}

const char* GenericFor(const std::vector<std::string>& aChain)
{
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

std::vector<std::string> NameChain(const char* szFaceName)
{
    std::vector<std::string> aChain;
    if (szFaceName != nullptr && szFaceName[0] != '\0') {
        aChain.emplace_back(szFaceName);
    }
    for (bool bFound = !aChain.empty(); bFound && aChain.size() < 8;) {
        bFound = false;
        for (const Substitute& substitute : kSubstitutes) {
            if (SameName(aChain.back(), substitute.szName)) {
                aChain.emplace_back(substitute.szBy);
                bFound = true;
                break;
            }
        }
    }
    if (aChain.empty() || !IsGeneric(aChain.back())) {
        aChain.emplace_back(GenericFor(aChain));
    }
    return aChain;
}

struct PatternDestroyer {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDestroyer>;

// True when sFamily is bound strongly in the substituted request: the name itself or a metric-
// compatible alias of it ("Times New Roman" -> "Liberation Serif"). The system's catch-all defaults
// are bound weakly ("TimesRoman" would get "DejaVu Sans" that way).
bool FoundByName(FcPattern* pRequest, const std::string& sFamily)
{
    FcValue value;
    FcValueBinding binding = FcValueBindingWeak;
    for (int i = 0; FcPatternGetWithBinding(pRequest, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type == FcTypeString && binding != FcValueBindingWeak &&
            SameName(sFamily, reinterpret_cast<const char*>(value.u.s))) {
            return true;
        }
    }
    return false;
}

bool MatchOne(const std::string& sName, int32_t nWeight, bool bItalic, FontFile* pFile)
{
    Pattern pRequest(FcPatternCreate());
    FcPatternAddString(pRequest.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(sName.c_str()));
    FcPatternAddInteger(pRequest.get(), FC_WEIGHT, FcWeightFromOpenType(nWeight));
    FcPatternAddInteger(pRequest.get(), FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pRequest.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pRequest.get(), FcMatchPattern);
    FcDefaultSubstitute(pRequest.get());
    FcResult result = FcResultNoMatch;
    Pattern pMatch(FcFontMatch(nullptr, pRequest.get(), &result));
    FcChar8* szFamily = nullptr;
    FcChar8* szPath = nullptr;
    int nIndex = 0;
    if (!pMatch || FcPatternGetString(pMatch.get(), FC_FAMILY, 0, &szFamily) != FcResultMatch ||
        FcPatternGetString(pMatch.get(), FC_FILE, 0, &szPath) != FcResultMatch) {
        return false;
    }
    FcPatternGetInteger(pMatch.get(), FC_INDEX, 0, &nIndex);
    const std::string sFamily(reinterpret_cast<const char*>(szFamily));
    if (!IsGeneric(sName) && !FoundByName(pRequest.get(), sFamily)) {
        return false;
    }
    pFile->sPath = reinterpret_cast<const char*>(szPath);
    pFile->nIndex = nIndex;
    pFile->sFamily = sFamily;
    pFile->sRequest = sName;
    return true;
}

// The thread that starts fontconfig, joined by the first match or at exit.
class FontSystemStart {
public:
    ~FontSystemStart() { Finish(); }
    void Begin()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_bBegun) {
            m_bBegun = true;
            m_Thread = std::thread([] { FcInit(); });
        }
    }
    void Finish()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_bBegun = true;  // a start asked for after the first match would come too late to help
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
    }

private:
    std::mutex m_Mutex;
    std::thread m_Thread;
    bool m_bBegun = false;
};

FontSystemStart g_FontSystemStart;

}  // namespace

void StartFontSystem()
{
    g_FontSystemStart.Begin();
}

Status MatchSystemFont(const char* szFaceName, int32_t nWeight, bool bItalic, FontFile* pFile)
{
    g_FontSystemStart.Finish();
    if (FcInit() != FcTrue) {
        return E_FAIL;
    }
    const int32_t nUsedWeight = nWeight <= 0 ? 400 : nWeight;  // 0: no preference
    for (const std::string& sName : NameChain(szFaceName)) {
        if (MatchOne(sName, nUsedWeight, bItalic, pFile)) {
            return S_OK;
        }
    }
    return E_FAIL;
}
