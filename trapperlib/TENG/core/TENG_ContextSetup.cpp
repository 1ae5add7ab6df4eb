#include "TENG/core/TENG_ContextSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TPDF/TPDF_ElementTypes.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

constexpr const char* kSetupSource = "TENG_Trap";

int32_t TypeOf(const TENG_EngineContext& c, int32_t object)
{
    return c.objects.At<TENG_ObjectRecord>(object).description[0];
}

int32_t FlagsOf(const TENG_EngineContext& c, int32_t object)
{
    return c.objects.At<TENG_ObjectRecord>(object).description[TENG_kObjectFlagsWord];
}

// Mode word, timeout, separations and the transparent mark.
void CopyParameters(TENG_EngineContext& c, const TENG_EngineParameters& p)
{
    c.parameters = p;
    c.complexBitmapTimeout = p.complexBitmapTimeout;
    c.hasTransparentSeparation = 0;
    for (const TENG_SeparationRecord& r : p.separationRecords)
        if (r.colorantType == 0)
            c.hasTransparentSeparation = 1;
}

} // namespace

double TENG_PageSizeFactor(const double pageBox[4])
{
    const double f = std::sqrt((pageBox[3] - pageBox[1]) * (pageBox[2] - pageBox[0]) * 1.3333333333333334e-6);
    if (!(f >= 1.0))
        return 1.0;
    return f > 4.0 ? 4.0 : f;
}

bool TENG_InitContext(CPDE_ElementParser* source, const double pageBox[4], const TENG_EngineParameters& parameters,
                      std::unique_ptr<TENG_EngineContext>& result)
{
    auto context = std::make_unique<TENG_EngineContext>();
    CopyParameters(*context, parameters);
    context->SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
    const double f = TENG_PageSizeFactor(pageBox);
    context->InitForPage(static_cast<int32_t>(parameters.separationNames.size()), 0.03, 1.0, 1.0, pageBox[0] - 1.0,
                         pageBox[1] - 1.0, pageBox[2] + 1.0, pageBox[3] + 1.0, f, f);
    context->hasVisiblePage = true;
    for (int i = 0; i < 4; ++i)
        context->visiblePage[i] = pageBox[i];
    context->pardlim = 0.03;
    const int32_t mode = parameters.bitmapTrapping;
    context->trapMode = mode == 0 ? 0 : (mode == 1 ? 1 : 2);
    context->bailOut.trapMode = context->trapMode;
    if (!TENG_BuildDisplayList(source, *context, context->parameters.separationNames))
        return false;
    TENG_ReportBailOuts(context->bailOut);
    result = std::move(context);
    return true;
}

void TENG_SetParameters(TENG_EngineContext& context, const TENG_EngineParameters& parameters)
{
    bool anyTransparent = false;
    bool changed = false;
    const std::vector<TENG_SeparationRecord>& now = context.parameters.separationRecords;
    for (std::size_t s = 0; s < parameters.separationRecords.size(); ++s) {
        const bool t = parameters.separationRecords[s].colorantType == 0;
        anyTransparent = anyTransparent || t;
        if (s < now.size() && t != (now[s].colorantType == 0))
            changed = true;
    }
    CopyParameters(context, parameters);
    context.hasTransparentSeparation = anyTransparent ? 1 : 0;
    if (!changed)
        return;
    for (int32_t o = 1; o < context.objects.count; ++o) {
        TENG_ObjectRecord& r = context.Object(o);
        if (r.colourRow < 0)
            continue;
        r.description[TENG_kObjectFlagsWord] &= ~TENG_kFlagTransparentOnly;
        if (anyTransparent &&
            TENG_PaintsOnlyTransparent(context, &context.objectColours.At<float>(r.colourRow), context.separationCount))
            r.description[TENG_kObjectFlagsWord] |= TENG_kFlagTransparentOnly;
    }
    TENG_GroupRegions(context);
}

int32_t TENG_ObjectCategory(const TENG_EngineContext& context, int32_t object)
{
    const int32_t flags = FlagsOf(context, object);
    const int32_t type = TypeOf(context, object);
    if (flags & TENG_kFlagText)
        return 1;
    if ((flags & (TENG_kFlagTracedMask | TENG_kFlagComplexBitmap)) || type == 4)
        return 2;
    switch (type) {
    case 0: return 0;
    case 1: case 2: case 3: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    default: break;
    }
    GLIB_OStringStream text;
    text << "Unsupported type " << type;
    GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), "TENG_PublicInterface", __LINE__);
    return -1;
}

void TENG_GetObjectKinds(const TENG_EngineContext& context, int32_t count, uint32_t& bits)
{
    const uint32_t full = count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u);
    bits = 0;
    for (int32_t o = 1; o < context.objects.count && bits != full; ++o) {
        const int32_t category = TENG_ObjectCategory(context, o);
        if (category < count)
            bits |= 1u << category;
    }
}

bool TENG_ObjectProperties(const TENG_EngineContext& context, int32_t objectId, int32_t& elementType,
                           bool& hasColour, TPDF_TintList& colours, bool& stroked, bool& text, bool& transparent)
{
    const int32_t o = TENG_GenIDToIndex(context, objectId);
    if (o <= 0)
        return false;
    const int32_t n = context.separationCount;
    std::vector<double> tints(static_cast<std::size_t>(n), 0.0);
    std::vector<uint8_t> painted(static_cast<std::size_t>(n), 1);
    const float* row = TENG_ObjectColourRow(context, o);
    hasColour = row != nullptr;
    if (row) {
        for (int32_t s = 0; s < n; ++s) {
            painted[static_cast<std::size_t>(s)] = row[s] >= -0.1f ? 1 : 0;
            tints[static_cast<std::size_t>(s)] = row[s] >= -0.1f ? row[s] : 0.0;
        }
    }
    TENG_PackColourList(n, tints.data(), painted.data(), colours, nullptr);
    const int32_t type = TypeOf(context, o);
    switch (type) {
    case 0: elementType = 0; break;
    case 1: case 2: case 3: elementType = 5; break;
    case 4: elementType = 3; break;
    case 5: elementType = 6; break;
    case 6: elementType = 7; break;
    case 7: elementType = 9; break;
    case 8: elementType = 10; break;
    case 9: elementType = 11; break;
    default:
        GLIB_LogMessage(GLIB_LOG_FATAL, "TENG_ObjectProperties: UNRECOGNIZED OBJECT TYPE", kSetupSource, __LINE__);
        return false;
    }
    const int32_t flags = FlagsOf(context, o);
    if (flags & TENG_kFlagTracedMask)
        elementType = 4;
    if (flags & TENG_kFlagComplexBitmap)
        elementType = 8;
    stroked = (flags & TENG_kFlagStrokeOutline) != 0;
    text = (flags & TENG_kFlagText) != 0;
    transparent = (flags & TENG_kFlagTransparentOnly) != 0;
    return true;
}

int32_t TENG_ObjectScreenId(const TENG_EngineContext& context, int32_t object)
{
    const int32_t index = context.objects.At<TENG_ObjectRecord>(object).description[TENG_kPropertyIndexWord];
    if (index < 0)
        return index == -2 ? -2 : -1;
    if (index >= static_cast<int32_t>(context.properties.records.size()))
        return -1;
    return context.properties.records[static_cast<std::size_t>(index)].key;
}

void TENG_GetObjectProperties(const TENG_EngineContext& context, int32_t objectId, TSIF_ObjectSpec& spec)
{
    int32_t type = 0;
    bool hasColour = false, stroked = false, text = false, transparent = false;
    TPDF_TintList colours;
    if (!TENG_ObjectProperties(context, objectId, type, hasColour, colours, stroked, text, transparent))
        return;
    const int32_t o = TENG_GenIDToIndex(context, objectId);
    if (type == 0)
        type = text ? 2 : (stroked ? 1 : 0);
    int32_t mode = 0;
    if (hasColour) {
        for (const TPDF_TintRecord& e : colours)
            if (!(e.m_Flags & 1))
                mode = 1;
    } else {
        for (TPDF_TintRecord& e : colours)
            e = TPDF_TintRecord{0.0, 1, 0};
    }
    for (TPDF_TintRecord& e : colours) {
        if (type == 3 || type == 5) {
            if ((e.m_Flags & 1) && e.m_Tint > 1e-6)
                e.m_Kind = type == 3 ? 1 : 3;
        } else if (type == 8) {
            if (e.m_Flags & 1)
                e.m_Kind = 2;
        }
    }
    const TENG_ObjectRecord& r = context.objects.At<TENG_ObjectRecord>(o);
    const int32_t index = r.description[TENG_kPropertyIndexWord];
    std::vector<int32_t> data;
    if (index >= 0 && index < static_cast<int32_t>(context.properties.records.size()))
        data = context.properties.records[static_cast<std::size_t>(index)].values;
    spec = TSIF_ObjectSpec(static_cast<uintptr_t>(static_cast<uint32_t>(objectId)), transparent ? 12 : type,
                           hasColour, colours, mode, TENG_ObjectScreenId(context, o),
                           r.description[TENG_kPropertyValueWord], data);
    if (transparent)
        spec.SetKind(TPDF_GetElementTypeKind(type));
}

void TENG_RefreshTransparentFlag(TENG_EngineContext& context, int32_t object)
{
    if (!context.hasTransparentSeparation)
        return;
    TENG_ObjectRecord& r = context.Object(object);
    if (r.colourRow < 0)
        return;
    const bool only =
        TENG_PaintsOnlyTransparent(context, &context.objectColours.At<float>(r.colourRow), context.separationCount);
    if (only)
        r.description[TENG_kObjectFlagsWord] |= TENG_kFlagTransparentOnly;
    else
        r.description[TENG_kObjectFlagsWord] &= ~TENG_kFlagTransparentOnly;
}

void TENG_RebootAllOrThrow(TENG_EngineContext& context, int32_t last, int finalFlag, const char* source)
{
    auto reboot = TENG_EngineServices::Instance().reboot_allgeo;
    if (!reboot || reboot(context, last, finalFlag) == 0) {
        // A failed rebuild leaves a partial map: nothing may query it.
        context.analysisComplete = 0;
        throw TENG_Exception(TENG_ErrUnsupportedInput, "Failed to rebuild the page geometry", source, __LINE__);
    }
}

void TENG_SetObjectOverprint(TENG_EngineContext& context, const std::vector<int32_t>& overprint,
                             const std::vector<int32_t>& knockout)
{
    // Set to overprint, an object would show the inks of the objects left
    // out under it, which the map no longer holds.
    for (int32_t id : overprint)
        if (std::find(context.hidingObjects.begin(), context.hidingObjects.end(), id) != context.hidingObjects.end()) {
            const std::string text = "Object " + std::to_string(id) +
                                     " hides objects left out of the trap map and cannot be set to overprint";
            throw TENG_Exception(TENG_ErrUnsupportedInput, text.c_str(), kSetupSource, __LINE__);
        }
    int32_t any = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t id : pass == 0 ? overprint : knockout) {
            const int32_t o = TENG_GenIDToIndex(context, id);
            if (o <= 0)
                continue;
            int32_t changed = 0;
            if (pass == 0)
                TENG_SetSeparationPaint(context, o, changed);
            else
                TENG_ClearSeparationPaint(context, o, changed);
            TENG_RefreshTransparentFlag(context, o);
            any |= changed;
        }
    }
    if (any)
        TENG_RebootAllOrThrow(context, context.objects.count - 1, 1, kSetupSource);
}

void TENG_GetScreenableObjects(const TENG_EngineContext& context, std::vector<int32_t>& ids)
{
    ids.clear();
    for (int32_t o = 1; o < context.objects.count; ++o) {
        const int32_t category = TENG_ObjectCategory(context, o);
        if (category <= 3 || (category >= 5 && category <= 7))
            ids.push_back(context.objects.At<TENG_ObjectRecord>(o).externalId);
    }
}

void TENG_GetObjectScreens(const TENG_EngineContext& context, std::vector<int32_t>& screenIds,
                           std::vector<int32_t>& curves, std::vector<int32_t>* indices, TENG_PropertyTable* table)
{
    screenIds.clear();
    curves.clear();
    if (indices)
        indices->clear();
    for (int32_t o = 1; o < context.objects.count; ++o) {
        const TENG_ObjectRecord& r = context.objects.At<TENG_ObjectRecord>(o);
        screenIds.push_back(TENG_ObjectScreenId(context, o));
        curves.push_back(r.description[TENG_kPropertyValueWord]);
        if (indices)
            indices->push_back(r.description[TENG_kPropertyIndexWord]);
    }
    if (table && table != &context.properties) {
        table->Clear();
        for (const TENG_PropertyRecord& p : context.properties.records)
            table->Intern(p.key, p.values);
    }
}

int32_t TENG_ResetObjectScreens(TENG_EngineContext& context)
{
    for (int32_t o = 1; o < context.objects.count; ++o) {
        context.Object(o).description[TENG_kPropertyIndexWord] = -2;
        context.Object(o).description[TENG_kPropertyValueWord] = -2;
    }
    return context.objects.count - 1;
}

void TENG_SetObjectScreen(TENG_EngineContext& context, int32_t objectId, int32_t screenId, int32_t curve,
                          const std::vector<int32_t>& screenData)
{
    const int32_t o = TENG_GenIDToIndex(context, objectId);
    if (o <= 0)
        return;
    const int32_t index = TENG_InternProperty(context, screenId, screenData);
    context.Object(o).description[TENG_kPropertyValueWord] = curve;
    context.Object(o).description[TENG_kPropertyIndexWord] = index;
}

void TENG_SetAllObjectsScreen(TENG_EngineContext& context, int32_t screenId, int32_t curve,
                              const std::vector<int32_t>& screenData)
{
    const int32_t index = TENG_InternProperty(context, screenId, screenData);
    for (int32_t o = 1; o < context.objects.count; ++o) {
        context.Object(o).description[TENG_kPropertyValueWord] = curve;
        context.Object(o).description[TENG_kPropertyIndexWord] = index;
    }
}

void TENG_RestoreObjectScreens(TENG_EngineContext& context, const std::vector<int32_t>& indices,
                               const std::vector<int32_t>& curves, const std::vector<int32_t>& positions,
                               const TENG_PropertyTable& table)
{
    for (int32_t o = 1; o < context.objects.count; ++o) {
        const std::size_t k = static_cast<std::size_t>(o - 1);
        if (k >= indices.size() || k >= curves.size())
            break;
        int32_t index = indices[k];
        if (index >= 0) {
            const int32_t at = k < positions.size() ? positions[k] : -1;
            if (at < 0 || at >= static_cast<int32_t>(table.records.size()))
                continue;  // a saved position outside the saved table names nothing
            const TENG_PropertyRecord& p = table.records[static_cast<std::size_t>(at)];
            index = TENG_InternProperty(context, p.key, p.values);
        }
        context.Object(o).description[TENG_kPropertyIndexWord] = index;
        context.Object(o).description[TENG_kPropertyValueWord] = curves[k];
    }
}
