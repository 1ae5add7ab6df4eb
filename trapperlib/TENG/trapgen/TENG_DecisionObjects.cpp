#include "TENG/trapgen/TENG_DecisionObjects.h"

#include <algorithm>
#include <cstring>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"

namespace {

inline const TENG_ObjectRecord* RecordOf(const TENG_EngineContext& c, int32_t o)
{
    return o > 0 && o < c.objects.count ? &c.objects.At<TENG_ObjectRecord>(o) : nullptr;
}

} // namespace

bool TENG_IsObjectIndex(const TENG_EngineContext& context, int32_t object)
{
    return object > 0 && object < context.objects.count;
}

int32_t TENG_ObjectType(const TENG_EngineContext& context, int32_t object)
{
    const TENG_ObjectRecord* r = RecordOf(context, object);
    return r ? r->description[TENG_kObjectTypeWord] : -1;
}

int32_t TENG_ObjectFlagBits(const TENG_EngineContext& context, int32_t object)
{
    const TENG_ObjectRecord* r = RecordOf(context, object);
    return r ? r->description[TENG_kObjectFlagsWord] : 0;
}

double TENG_ObjectStrokeWidth(const TENG_EngineContext& context, int32_t object)
{
    const TENG_ObjectRecord* r = RecordOf(context, object);
    double w = 0.0;
    if (r)
        std::memcpy(&w, &r->description[TENG_kStrokeWidthWord], sizeof w);
    return w;
}

float TENG_ObjectFontSize(const TENG_EngineContext& context, int32_t object)
{
    const TENG_ObjectRecord* r = RecordOf(context, object);
    float s = 0.0f;
    if (r)
        std::memcpy(&s, &r->description[TENG_kFontSizeWord], sizeof s);
    return s;
}

void TENG_SetObjectStrokeAndFont(TENG_EngineContext& context, int32_t object, double strokeWidth, float fontSize)
{
    if (!TENG_IsObjectIndex(context, object))
        return;
    TENG_ObjectRecord& r = context.Object(object);
    std::memcpy(&r.description[TENG_kStrokeWidthWord], &strokeWidth, sizeof strokeWidth);
    std::memcpy(&r.description[TENG_kFontSizeWord], &fontSize, sizeof fontSize);
}

int32_t TENG_PaintingRank(const TENG_EngineContext& context, int32_t object)
{
    const TENG_ObjectRecord* r = RecordOf(context, object);
    return r ? r->order : -1;
}

const float* TENG_StoredColour(const TENG_EngineContext& context, int32_t object)
{
    return TENG_IsObjectIndex(context, object) ? TENG_ObjectColourRow(context, object) : nullptr;
}

TENG_DecisionObject TENG_DescribeObject(const TENG_EngineContext& context, int32_t object)
{
    TENG_DecisionObject d;
    d.object = object;
    // The record is found once; an object off the table reads as the
    // single look-ups give it.
    if (const TENG_ObjectRecord* r = RecordOf(context, object)) {
        d.type = r->description[TENG_kObjectTypeWord];
        d.flags = r->description[TENG_kObjectFlagsWord];
        std::memcpy(&d.strokeWidth, &r->description[TENG_kStrokeWidthWord], sizeof d.strokeWidth);
        std::memcpy(&d.fontSize, &r->description[TENG_kFontSizeWord], sizeof d.fontSize);
    } else {
        d.type = -1;
        d.flags = 0;
        d.strokeWidth = 0.0;
        d.fontSize = 0.0f;
    }
    d.groupEntry = TENG_IsRegionUngrouped(context, object) ? 1 : -1;
    return d;
}

int32_t TENG_SeparationObject(const TENG_EngineContext& context, int32_t separation, int32_t region)
{
    region = TENG_BaseRegionId(context, region);
    if (region >= 0)
        return region;
    if (separation < 0 || separation >= context.separationCount || -region >= context.regionColours.count)
        return 0;
    return TENG_RegionRow(context, -region)[separation];
}

int32_t TENG_SeparationPaintingRank(const TENG_EngineContext& context, int32_t separation, int32_t region)
{
    const int32_t o = TENG_SeparationObject(context, separation, region);
    return o > 0 ? TENG_PaintingRank(context, o) : -1;
}

void TENG_ListSideObjects(const TENG_EngineContext& context, int32_t region, bool withExtras, TENG_SideObjects& side)
{
    const int32_t capacity = static_cast<int32_t>(side.objects.size());
    TENG_ObjectsOfRegion(context, region, side.count, side.objects.data(), side.typeCount, side.types.data(),
                         capacity, withExtras);
    side.count = std::min(side.count, capacity);
    for (int32_t i = 0; i < side.count; ++i) {
        const int32_t o = side.objects[static_cast<std::size_t>(i)];
        const TENG_ObjectRecord* r = RecordOf(context, o);
        side.ranks[static_cast<std::size_t>(i)] = r ? r->order : -1;
        side.described[static_cast<std::size_t>(i)] = TENG_DescribeObject(context, o);
    }
}
