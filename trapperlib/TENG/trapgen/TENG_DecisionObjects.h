#pragma once
// What the trap decision reads of the engine context's objects and regions:
// an object's type, flags, stroke width, font size and painting rank (from
// its record's description words, laid out as the input record: type,
// flags, stroke width as a double, font size as a float), the object that
// paints a separation of a region, and a region's object list as the
// decision describes it. Object indices outside the object table read as
// no object.

#include <cstdint>

#include "TENG/trapgen/TENG_DecisionScratch.h"

class TENG_EngineContext;

// Description words of the input record.
inline constexpr int TENG_kObjectTypeWord = 0;
inline constexpr int TENG_kStrokeWidthWord = 2;  // words 2 and 3: a double
inline constexpr int TENG_kFontSizeWord = 4;     // a float

bool TENG_IsObjectIndex(const TENG_EngineContext& context, int32_t object);
int32_t TENG_ObjectType(const TENG_EngineContext& context, int32_t object);
int32_t TENG_ObjectFlagBits(const TENG_EngineContext& context, int32_t object);
double TENG_ObjectStrokeWidth(const TENG_EngineContext& context, int32_t object);
float TENG_ObjectFontSize(const TENG_EngineContext& context, int32_t object);
// The object's painting rank (a higher rank paints later); -1 for none.
int32_t TENG_PaintingRank(const TENG_EngineContext& context, int32_t object);
// The object's stored colour (n tints, below -0.5 where it does not paint);
// null when it has none.
const float* TENG_StoredColour(const TENG_EngineContext& context, int32_t object);
// Sets the description words that hold the stroke width and the font size.
void TENG_SetObjectStrokeAndFont(TENG_EngineContext& context, int32_t object, double strokeWidth, float fontSize);

// The object, the type, flags, stroke width, font size and group entry
// (positive when the object stands alone in the region grouping).
TENG_DecisionObject TENG_DescribeObject(const TENG_EngineContext& context, int32_t object);

// The object that paints a separation of a region: a non-negative region
// gives itself, a per-separation region its row's object (0 for none); a
// generated region answers for its base.
int32_t TENG_SeparationObject(const TENG_EngineContext& context, int32_t separation, int32_t region);
// The painting rank of that object: -1 for paper and for none.
int32_t TENG_SeparationPaintingRank(const TENG_EngineContext& context, int32_t separation, int32_t region);

// Lists the distinct objects of a region (generated regions by their base,
// and with their extra objects when withExtras is set), at most the list's
// capacity, with their distinct types, ranks and descriptions.
void TENG_ListSideObjects(const TENG_EngineContext& context, int32_t region, bool withExtras, TENG_SideObjects& side);
