#pragma once
// TENG_InputObjectRecord: what input tells the engine core about an object
// it enters, beside its geometry and colour. The core copies the record into
// the object's eight description words: word 0 the type, word 1 the flags,
// words 2-3 the stroke width, word 4 the text size, word 5 the screen
// (property) index, word 6 the screen kind (property value).
//
// The object types and flags below are the ones the engine core, the
// selection and trap generation read back from the object table.

#include <cstdint>
#include <type_traits>

// Object types (description word 0).
enum TENG_ObjectType : int32_t {
    TENG_kObjectVector = 0,          // path, text string, traced mask
    TENG_kObjectShading = 2,
    TENG_kObjectBlend = 3,
    TENG_kObjectImage = 4,
    TENG_kObjectRasterForm = 5,      // form with raster-image data
    TENG_kObjectCepsForm = 6,        // form with CEPS data
    TENG_kObjectBypassProxy = 7,
    TENG_kObjectOPIBypassProxy = 8,
    TENG_kObjectEmbeddingForm = 9
};

// Object flags (description word 1). 0x4 (per-separation paint flags) and
// 0x40 (complex bitmap) are TENG_kFlagSeparationPaint and
// TENG_kFlagComplexBitmap of the region identity.
enum TENG_ObjectFlag : int32_t {
    TENG_kFlagStrokeOutline = 0x1,   // outline of a stroke-only path
    TENG_kFlagText = 0x2,
    TENG_kFlagAllOrNone = 0x8,       // "All" or "None" above 0.99 on some separation
    TENG_kFlagTracedMask = 0x10,     // image mask traced into outlines
    TENG_kFlagRectangleMask = 0x40,  // mask replaced by its rectangle
    TENG_kFlagRasterForm = 0x80,
    TENG_kFlagCepsForm = 0x100,
    TENG_kFlagBypassProxy = 0x200,
    TENG_kFlagOPIBypassProxy = 0x400,
    TENG_kFlagEmbeddingForm = 0x800,
    TENG_kFlagSeeThrough = 0x1000    // shows what lies under it: never trapped
};

// Screen index of an object whose screen the core has not assigned yet.
inline constexpr int32_t TENG_kScreenNotAssigned = -10;

struct TENG_InputObjectRecord {
    int32_t type = TENG_kObjectVector;
    int32_t flags = 0;
    // Stroke-only outlines: line width times the CTM's uniform scale; -1.0
    // under a CTM that does not scale uniformly; 0 otherwise.
    double strokeWidth = 0.0;
    // Text strings: the font size in page space; -1.0 when it would be
    // negative; 0 otherwise.
    float textSize = 0.0f;
    int32_t screenIndex = TENG_kScreenNotAssigned;
    int32_t screenKind = 0;
    int32_t reserved = 0;
};

static_assert(sizeof(TENG_InputObjectRecord) == 8 * sizeof(int32_t) &&
              std::is_trivially_copyable_v<TENG_InputObjectRecord>);
