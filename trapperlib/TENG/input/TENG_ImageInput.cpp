#include "TENG/input/TENG_ImageInput.h"

#include <algorithm>
#include <memory>

#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineContextRecords.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_Bitmap.h"

namespace {

void CatchUp(const TENG_ProcessorTable& table)
{
    TENG_ProcessorIndex& index = table.index;
    if (index.indexed > table.entries.size())
        index = TENG_ProcessorIndex();
    for (; index.indexed < table.entries.size(); ++index.indexed) {
        const TENG_ImageProcessor& entry = table.entries[index.indexed].processor;
        const int32_t at = static_cast<int32_t>(index.indexed);
        if (entry.IsEmpty()) {
            if (index.firstEmpty < 0)
                index.firstEmpty = at;
        } else if (const iTENG_ProcessorCoreBase* core = entry.GetCore(); core->MayBeShared()) {
            index.byClass[std::type_index(typeid(*core))].push_back(at);
        }
    }
}

}  // namespace

bool TENG_FindProcessor(const TENG_ImageProcessor& processor, const TENG_ProcessorTable& table, int32_t& index)
{
    CatchUp(table);
    const TENG_ProcessorIndex& search = table.index;
    if (processor.IsEmpty()) {
        if (search.firstEmpty < 0)
            return false;
        index = search.firstEmpty;
        return true;
    }
    const iTENG_ProcessorCoreBase* core = processor.GetCore();
    if (!core->MayBeShared())
        return false;
    const auto same = search.byClass.find(std::type_index(typeid(*core)));
    if (same == search.byClass.end())
        return false;
    for (const int32_t i : same->second) {
        if (core->IsEquivalent(*table.entries[static_cast<std::size_t>(i)].processor.GetCore())) {
            index = i;
            return true;
        }
    }
    return false;
}

int32_t TENG_RegisterProcessor(const TENG_ImageProcessor& processor, const GRPH_Matrix& objectMatrix,
                               TENG_ProcessorTable& table)
{
    TENG_ProcessorLink link{0, 0.0, 0.0};
    int32_t index = -1;
    if (TENG_FindProcessor(processor, table, index)) {
        const GRPH_Matrix& m = table.entries[static_cast<size_t>(index)].matrix;
        link.processor = index;
        link.dx = objectMatrix.e - m.e;
        link.dy = objectMatrix.f - m.f;
    } else {
        table.entries.push_back(TENG_ProcessorEntry{processor, objectMatrix});
        link.processor = static_cast<int32_t>(table.entries.size() - 1);
    }
    table.links.push_back(link);
    return static_cast<int32_t>(table.links.size() - 1);
}

void TENG_RegisterProcessor(const TENG_ImageProcessor& processor, const GRPH_Matrix& objectMatrix,
                            TENG_ProcessorTable& table, TENG_ObjectRecord& object)
{
    object.imagePlacement = TENG_RegisterProcessor(processor, objectMatrix, table);
}

namespace {

// The deleter of a sampling source's pointer: it holds a share of the
// processor, so the core lives as long as the source does.
struct HeldProcessor {
    TENG_ImageProcessor handle;
    void operator()(iTENG_ProcessorCoreBase*) const {}
};

}  // namespace

TENG_ProcessorTable& TENG_ContextProcessors(TENG_EngineContext& context)
{
    if (!context.processorTable)
        context.processorTable = std::make_unique<TENG_ProcessorTable>();
    return *context.processorTable;
}

int32_t TENG_RegisterProcessor(const TENG_ImageProcessor& processor, const GRPH_Matrix& objectMatrix,
                               TENG_EngineContext& context, int32_t objectIndex)
{
    TENG_ProcessorTable& table = TENG_ContextProcessors(context);
    const int32_t placement = TENG_RegisterProcessor(processor, objectMatrix, table);
    const TENG_ProcessorLink& link = table.links[static_cast<std::size_t>(placement)];
    const TENG_ImageProcessor& linked = table.entries[static_cast<std::size_t>(link.processor)].processor;
    const std::size_t at = static_cast<std::size_t>(placement);
    if (context.samplingSources.size() <= at)
        context.samplingSources.resize(at + 1);
    if (context.images.records.size() <= at)
        context.images.records.resize(at + 1);
    TENG_SamplingSource& source = context.samplingSources[at];
    source.core = linked.IsEmpty() ? nullptr
                                   : std::shared_ptr<iTENG_ProcessorCoreBase>(linked.GetCore(), HeldProcessor{linked});
    source.dx = link.dx;
    source.dy = link.dy;
    TENG_ImageRecord& image = context.images.records[at];
    image.image = source.core;
    const double m[6] = {objectMatrix.a, objectMatrix.b, objectMatrix.c, objectMatrix.d, objectMatrix.e, objectMatrix.f};
    std::copy(m, m + 6, image.matrix);
    context.images.count = static_cast<int32_t>(context.images.records.size());
    if (objectIndex > 0 && objectIndex < context.objects.count)
        context.Object(objectIndex).imagePlacement = placement;
    return placement;
}

namespace {

// Empties a and puts back the sub-paths of clip as its clip group.
void RestoreClipGroup(TENG_PathSet& a, TENG_PathSet& clip, int32_t clipCount)
{
    TENG_BailOutState* budget = a.budget;
    a.Reset();
    a.budget = budget;
    if (clipCount > 0)
        TENG_PathSet::AppendSubPaths(a, clip, 0, clipCount);
    a.groupSplit = clipCount;
}

}  // namespace

int TENG_PrepareMaskOutline(const CPDE_Element& element, const GRPH_Matrix& ctm, TENG_PathSet& a,
                            TENG_BailOutState& record, int& result, TENG_PathSet& w1, TENG_PathSet& w2)
{
    const CPDE_ImageElementBase* base = element.AsImageElementBase();
    if (!base)
        return 0;
    CPDF_ImageParams params = base->GetImageParams();
    GLOB_StreamData data;
    if (const CPDE_ImageXObjectElement* xobject = element.AsImageXObjectElement()) {
        const CPDF_Image image = xobject->GetImage();
        const CPDF_ImageMaskType type = image.GetMaskType();
        if (type == CPDF_IMT_ColorMask)
            return 0;
        if (type == CPDF_IMT_PositionMask) {
            const CPDF_Image mask(image.GetMask());
            params = mask.GetImageParams();
            data = mask.GetStreamData();
        } else {
            data = image.GetStreamData();
        }
    } else {
        // An inline image is entered only as an image mask of its own.
        if (!params.IsImageMask())
            return 0;
        data = base->GetImageData();
    }

    const int32_t clipCount = a.groupSplit;
    if (clipCount > 0) {
        w1.Reset();
        TENG_PathSet::AppendSubPaths(w1, a, 0, clipCount);
    }
    const double m[6] = {ctm.a, ctm.b, ctm.c, ctm.d, ctm.e, ctm.f};
    if (record.trapMode == TENG_BailOutState::kIgnoreAll) {
        ++record.complexCount;
        TENG_AddUnitSquare(a, m);
        a.groupSplit = clipCount;
        result = TENG_kMaskRectangle;
        return 1;
    }
    TENG_BailOutState* previous = a.budget;
    a.budget = &record;
    const int64_t limit =
        record.trapMode == TENG_BailOutState::kIgnoreComplex ? TENG_BailOutState::kTraceLimitIgnoreComplex : 0;
    const bool traced = TENG_TraceImageMask(data, params.GetWidth(), params.GetHeight(), params.GetDecode(), m, limit, a);
    if (!traced || record.Start()) {
        ++record.complexCount;
        if (traced)
            RestoreClipGroup(a, w1, clipCount);
        TENG_AddUnitSquare(a, m);
        a.groupSplit = clipCount;
        result = TENG_kMaskRectangle;
    } else {
        TENG_SmoothMaskOutlines(a, a.pardlim, w1, w2);
        result = TENG_kMaskTraced;
    }
    a.budget = previous;
    return 1;
}

void TENG_GetPatternOverprint(const CPDF_Pattern& pattern, bool fill, bool& found, bool& value)
{
    found = false;
    value = false;
    if (!pattern.GetBody() || pattern.Type() != 2)
        return;
    const CPDF_ShadingPattern shading = pattern.AsShadingPattern();
    if (!shading.HasExtGState())
        return;
    const GLOB_Object gs = shading.GetExtGState();
    for (const char* key : {fill ? "op" : "OP", "OP"}) {
        const GLOB_Object entry = gs.Get(key);
        if (entry.IsEmpty() || entry.GetType() == GLOB_TypeNull)
            continue;
        found = true;
        value = gs.GetRequiredBoolean(std::string(key));
        return;
    }
}

bool TENG_InsertWithTimeOutRetry(TENG_PathSet& a, TENG_BailOutState& record, int32_t maskFlags, int32_t optionA,
                                 int32_t optionB, int32_t ruleC, int32_t ruleD, TENG_PathSet& work,
                                 const TENG_InsertObjectStep& insert)
{
    const bool clock = record.enabled != 0;
    TENG_BailOutState* previous = a.budget;
    if (clock)
        a.budget = &record;
    const bool grew = insert(a, optionA, optionB, ruleC, ruleD, maskFlags);
    a.budget = previous;
    if (!clock)
        return grew;
    if (!record.aborted) {
        record.Stop();
        return grew;
    }
    // The mask took too long: its rectangle instead, once.
    const int32_t clipCount = a.groupSplit;
    work.Reset();
    if (clipCount > 0)
        TENG_PathSet::AppendSubPaths(work, a, 0, clipCount);
    RestoreClipGroup(a, work, clipCount);
    TENG_AddUnitSquare(a, record.imageMatrix);
    a.groupSplit = clipCount;
    const int32_t flags = (maskFlags & ~TENG_kMaskFlagTraced) | TENG_kMaskFlagRectangle;
    record.Stop();
    return insert(a, optionA > 0 ? optionA : 0, 1, ruleC, 1, flags);
}
