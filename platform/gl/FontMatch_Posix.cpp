#include "platform/gl/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gl/FontNames.h"

namespace {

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
            SameFontName(sFamily, reinterpret_cast<const char*>(value.u.s))) {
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
    if (!IsGenericFamily(sName) && !FoundByName(pRequest.get(), sFamily)) {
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
    for (const std::string& sName : FontNameChain(szFaceName)) {
        if (MatchOne(sName, nUsedWeight, bItalic, pFile)) {
            return S_OK;
        }
    }
    return E_FAIL;
}
