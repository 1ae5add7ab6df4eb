#pragma once
// The plain records of the engine context's tables: objects in painting
// order and the spath (closed sub-path) records of the planar map. Both are
// moved as bytes by TENG_GVec.
//
// Stamps compared against 16-bit counters are stored unsigned: a counter
// runs up to 65535, which a signed 16-bit field could never equal.

#include <cstdint>
#include <type_traits>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;

// Description words of an object record.
inline constexpr int TENG_kObjectFlagsWord = 1;
inline constexpr int TENG_kPropertyIndexWord = 5;
inline constexpr int TENG_kPropertyValueWord = 6;
// Property index of an object whose property is not interned yet.
inline constexpr int32_t TENG_kPropertyNotAssigned = -10;

struct TENG_ObjectRecord {
    int32_t externalId;      // the object identifier of the page's marks
    int32_t reserved;
    int32_t description[8];  // word 1: flags; 5: property index; 6: property value
    int32_t order;           // a higher value paints later
    int32_t spathCount;
    int32_t firstSpath;
    int32_t colourRow;       // -1: none
    int32_t stamp;           // insertion stamp
    int32_t imagePlacement;  // -1: none
    uint16_t marker;         // 0 at insertion
    float box[4];            // xmin, xmax, ymin, ymax
};

// A spath: the path geometry's sub-path record followed by the map's fields.
struct TENG_SpathRecord {
    TENG_SubPath path;
    uint16_t visitStamp;
    int32_t firstArc;
    int32_t lastArc;
    TENG_EngineContext* context;
    int32_t arcCount;       // 1 for a fresh spath
    int32_t countedArcs;
    int32_t positionIndex;  // into the ring position indexes; -1 none
    int32_t object;
    int32_t flag;
};

static_assert(std::is_trivially_copyable_v<TENG_ObjectRecord>);
static_assert(std::is_trivially_copyable_v<TENG_SpathRecord>);
