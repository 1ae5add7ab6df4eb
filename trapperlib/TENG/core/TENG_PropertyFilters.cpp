#include "TENG/core/TENG_PropertyFilters.h"

#include <cmath>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

constexpr const char* kFilterSource = "TENG_Trap";
constexpr int32_t kImageFlags = TENG_kFlagTracedMask | TENG_kFlagComplexBitmap;

const TENG_ObjectRecord& Rec(const TENG_EngineContext& c, int32_t o)
{
    return c.objects.At<TENG_ObjectRecord>(o);
}

bool ColourMatches(const TENG_EngineContext& c, int32_t o, const TSIF_ObjectSpec& spec)
{
    const float* row = TENG_ObjectColourRow(c, o);
    const TPDF_TintList& entries = spec.GetColorants();
    if (!row || entries.empty())
        return false;
    for (int32_t s = 0; s < c.separationCount; ++s) {
        const std::size_t k = static_cast<std::size_t>(s);
        const double specTint = k < entries.size() && (entries[k].m_Flags & 1) ? entries[k].m_Tint : 0.0;
        const uint8_t want = TENG_TintStep(specTint);
        if (row[s] >= 0.0f) {
            if (TENG_TintStep(row[s]) != want)
                return false;
        } else if (want != 0) {
            return false;
        }
    }
    return true;
}

bool KindMatches(const TENG_EngineContext& c, int32_t o, int32_t kind)
{
    const TENG_ObjectRecord& r = Rec(c, o);
    const int32_t flags = r.description[TENG_kObjectFlagsWord];
    int32_t type = r.description[0];
    switch (kind) {
    case 0: return type == 0 && !(flags & TENG_kFlagText) && !(flags & kImageFlags);
    case 1: return type == 0 && (flags & TENG_kFlagText);
    case 2:
        if (flags & kImageFlags)
            type = 4;
        return type == 4 || type == 5;
    case 3: return type >= 1 && type <= 3;
    default: break;
    }
    GLIB_LogMessage(GLIB_LOG_FATAL, " UNSUPPORTED TYPE", kFilterSource, __LINE__);
    return false;
}

bool OverprintMatches(const TENG_EngineContext& c, int32_t o, const TSIF_ObjectSpec& spec)
{
    const bool overprints = (Rec(c, o).description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint) != 0;
    return overprints == (spec.GetMode() == 1);
}

bool Representative(const TENG_EngineContext& c, int32_t o)
{
    return TENG_RegionGroupRepresentative(c, o) == o;
}

} // namespace

uint8_t TENG_TintStep(double v)
{
    return static_cast<uint8_t>(static_cast<int32_t>(std::floor(v / 0.005 + 0.5)));
}

bool TENG_MatchesElementType(const TENG_EngineContext& context, int32_t object, int32_t elementType)
{
    const TENG_ObjectRecord& r = Rec(context, object);
    const int32_t flags = r.description[TENG_kObjectFlagsWord];
    const int32_t type = r.description[0];
    const bool plain = !(flags & kImageFlags);
    const bool text = (flags & TENG_kFlagText) != 0;
    const bool stroked = (flags & TENG_kFlagStrokeOutline) != 0;
    switch (elementType) {
    case 0: return type == 0 && !text && !stroked && plain;
    case 1: return type == 0 && !text && stroked && plain;
    case 2: return type == 0 && text && !stroked && plain;
    case 3: return type == 4 && plain;
    case 4: return (flags & TENG_kFlagTracedMask) != 0;
    case 5: return type >= 1 && type <= 3 && plain;
    case 6: return type == 5 && plain;
    case 7: return type == 6 && plain;
    case 8: return (flags & TENG_kFlagComplexBitmap) != 0;
    case 9: return type == 7 && plain;
    case 10: return type == 8 && plain;
    case 11: return type == 9 && plain;
    case 12: return (flags & TENG_kFlagTransparentOnly) != 0;
    default: break;
    }
    GLIB_LogMessage(GLIB_LOG_FATAL, " UNSUPPORTED TYPE", kFilterSource, __LINE__);
    return false;
}

void TENG_FindByProperties(const TENG_EngineContext& context, const TSIF_ObjectSpec& spec,
                           std::vector<int32_t>& ids)
{
    if (spec.TestFlag(TSIF_ObjectSpec::ObjectDefined)) {
        ids.push_back(spec.GetObjectID());
        return;
    }
    if (spec.TestFlag(TSIF_ObjectSpec::NothingSet)) {
        ids.clear();
        return;
    }
    const bool byType = spec.TestFlag(TSIF_ObjectSpec::ElementTypeDefined);
    const bool byKind = !byType && spec.TestFlag(TSIF_ObjectSpec::KindDefined);
    if (byType && (spec.GetElementType() < 0 || spec.GetElementType() > 12))
        GLIB_LogMessage(GLIB_LOG_FATAL, " UNSUPPORTED TYPE", kFilterSource, __LINE__);
    if (byKind && (spec.GetKind() < 0 || spec.GetKind() > 3))
        GLIB_LogMessage(GLIB_LOG_FATAL, " UNSUPPORTED TYPE", kFilterSource, __LINE__);
    const bool byMode = spec.TestFlag(TSIF_ObjectSpec::ModeDefined);
    const bool byColour = spec.TestFlag(TSIF_ObjectSpec::ColorantsDefined);
    const bool byScreen = spec.TestFlag(TSIF_ObjectSpec::ScreenDefined);
    const bool byCurve = spec.TestFlag(TSIF_ObjectSpec::CalibrationDefined);
    for (int32_t o = 1; o < context.objects.count; ++o) {
        if (!Representative(context, o))
            continue;
        if (byType && !TENG_MatchesElementType(context, o, spec.GetElementType()))
            continue;
        if (byKind && !KindMatches(context, o, spec.GetKind()))
            continue;
        if (byMode && !OverprintMatches(context, o, spec))
            continue;
        if (byColour && !ColourMatches(context, o, spec))
            continue;
        if (byScreen && TENG_ObjectScreenId(context, o) != spec.GetScreenID())
            continue;
        if (byCurve && Rec(context, o).description[TENG_kPropertyValueWord] != spec.GetCalibrationID())
            continue;
        ids.push_back(Rec(context, o).externalId);
    }
}

void TENG_FindSimilarObjects(const TENG_EngineContext& context, bool matchColour, bool matchType,
                             bool matchOverprint, bool keepTransparent, const TSIF_ObjectSpec& spec,
                             std::vector<int32_t>& ids)
{
    if (matchType && (spec.GetElementType() < 0 || spec.GetElementType() > 12))
        GLIB_LogMessage(GLIB_LOG_FATAL, " UNSUPPORTED TYPE", kFilterSource, __LINE__);
    for (int32_t o = 1; o < context.objects.count; ++o) {
        if (!Representative(context, o))
            continue;
        if (matchType && !TENG_MatchesElementType(context, o, spec.GetElementType()))
            continue;
        if (matchOverprint && !OverprintMatches(context, o, spec))
            continue;
        if (matchColour && !ColourMatches(context, o, spec))
            continue;
        ids.push_back(Rec(context, o).externalId);
    }
    if (!keepTransparent)
        TENG_DropTransparentOnlyObjects(context, ids);
}
