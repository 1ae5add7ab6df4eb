#pragma once
// Side colours along a boundary: the colour (one tint per separation) of
// each of the two regions that meet at a boundary. Separations painted by a
// plain object take its stored tint; separations painted by an image or a
// gradient take the average of the object's colour sampled along the
// boundary's runs on the boundary object's outline (at most 21 samples a
// run, the step never below 0.72 pt nor below the largest step used so far
// for the boundary). Sampled colours are kept in the context's colour map
// under the region pair and found again in either order, so a pair is
// sampled once. Finally the extra objects of generated regions may be
// applied, by maximum (mode 1) or by painting order (mode 2).
//
// The result is 0, with the colours not determined, when a side holds an
// object of type 5, when no boundary object can be chosen, when the boundary
// has no runs on its outline, or when every run has length 0.

#include <cstdint>

class TENG_EngineContext;

enum TENG_SideColorMode : int32_t {
    TENG_SCM_Plain = 0,
    TENG_SCM_ExtrasByMaximum = 1,
    TENG_SCM_ExtrasByPaintingOrder = 2
};

// colourA and colourB hold n floats each (n the context's separation count).
int32_t TENG_SideColors(TENG_EngineContext& context, int32_t boundaryObject, int32_t a, int32_t b, float* colourA,
                        float* colourB, int32_t mode);

// Applies the extra objects of the generated regions among a and b to the
// two colours.
void TENG_ApplyGeneratedColors(TENG_EngineContext& context, int32_t a, int32_t b, float* colourA, float* colourB,
                               bool byPaintingOrder);

// The topmost object that lies on one side only, by the objects' painting
// ranks. Returns 1 with object and side (1 or 2), 0 for none.
int32_t TENG_TopmostOneSidedObject(TENG_EngineContext& context, const int32_t* objectsA, int32_t countA,
                                   const int32_t* objectsB, int32_t countB, int32_t& object, int32_t& side);
