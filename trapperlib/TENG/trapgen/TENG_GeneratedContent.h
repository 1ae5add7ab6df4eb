#pragma once
// The colour content of a decided trap over the engine's regions: which
// separations of a trap at a generated region the extra objects paint
// (content code 2), the trap colour record's content-object table for them,
// and, for a trap against an image or gradient, which object's own content
// paints each separation.

#include <cstdint>

#include "TENG/trapgen/TENG_TrapColorRecord.h"

class TENG_EngineContext;

// Codes 0 and keep 1 in every separation; code 2 where an extra object of
// the regions (at most 10 a side, reconciled) with a stored colour paints.
void TENG_MarkGeneratedSeparations(TENG_EngineContext& context, int32_t a, int32_t b, int32_t* codes, uint8_t* keep);

// For every separation of code 2: the base objects' tint (the greater one)
// when apply is set, and the extra objects that paint above their own base
// as rows of the record's content-object table (tint, plus 2 where the
// object's content paints). Status: 3 when an image-like base object wins,
// 1 or 4 becomes 2 otherwise, 1 becomes 4 when only the table paints.
void TENG_GeneratedTrapContent(TENG_EngineContext& context, int32_t a, int32_t b, const int32_t* codes,
                               const uint8_t* keep, TENG_TrapColorRecord& record, bool apply);

// For every separation the trap paints: the image-like object (type 2, 3, 4)
// whose content paints the trap there, into content (0 none), counted in
// contentCount. sides (per separation 1 or 2, may be null) forces a side;
// codes (may be null) leave code-0 separations without content and pick the
// one image-like side for code 1; otherwise the side with the greater tint
// (the first on equal tints) paints. floors (may be null) gets, per
// separation given content, the object of the other side that paints it
// (0 none).
void TENG_ImageContentSeparations(TENG_EngineContext& context, int32_t a, int32_t b, const float* tints,
                                  const uint8_t* flags, int32_t* content, int32_t& contentCount,
                                  const int32_t* sides, const int32_t* codes, int32_t* floors = nullptr);

// Orders the record's content-object table by the objects' painting ranks.
void TENG_SortContentObjects(TENG_EngineContext& context, TENG_TrapColorRecord& record);
