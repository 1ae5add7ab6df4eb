#pragma once
// Finding objects by their properties for the trap editor: all objects like
// a given one, all stroked objects that overprint, all objects of one colour
// or screen. The request is a TSIF_ObjectSpec, usually the one
// TENG_GetObjectProperties made for a clicked object. Only objects that
// represent their region group are reported.
//
// Tints compare by their step round(v / 0.005) as an 8-bit value, so tints
// within half a step of each other match.

#include <cstdint>
#include <vector>

class TENG_EngineContext;
class TSIF_ObjectSpec;

// The 8-bit tint step of v.
uint8_t TENG_TintStep(double v);
// The description's element-type test on an object (FATAL " UNSUPPORTED TYPE"
// for a type outside 0..12).
bool TENG_MatchesElementType(const TENG_EngineContext& context, int32_t object, int32_t elementType);

// Appends the IDs of the objects that match every field the description sets.
void TENG_FindByProperties(const TENG_EngineContext& context, const TSIF_ObjectSpec& spec,
                           std::vector<int32_t>& ids);
// Appends the IDs of the objects that match the switched-on fields; drops
// transparent-only objects unless keepTransparent.
void TENG_FindSimilarObjects(const TENG_EngineContext& context, bool matchColour, bool matchType,
                             bool matchOverprint, bool keepTransparent, const TSIF_ObjectSpec& spec,
                             std::vector<int32_t>& ids);
