#pragma once
// TENG_BoundaryColourMap: per trap boundary, the colours that trap generation
// chose for its two sides, so that a boundary met again (from either side)
// gets the same colours. The first colours stored for a boundary stay.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TPDF/TPDF_BoundaryID.h"

class TENG_EngineContext;

class TENG_BoundaryColourMap
{
public:
    TENG_BoundaryColourMap() = default;
    TENG_BoundaryColourMap(const TENG_BoundaryColourMap&) = delete;
    TENG_BoundaryColourMap& operator=(const TENG_BoundaryColourMap&) = delete;

    // Colour records of the context's separation count, growing by step.
    void Init(TENG_EngineContext& context, int32_t step);
    void Clear();
    // Stores the colours of the boundary between regions a and b (either
    // vector may be null) unless the boundary has colours already.
    void Store(int32_t a, int32_t b, const float* colourA, const float* colourB);
    // The colours of a's and b's sides; false when the boundary has none.
    bool Fetch(int32_t a, int32_t b, float* colourA, float* colourB);
    std::size_t Size() const { return m_Map.size(); }

private:
    int32_t AppendColour(const float* colour);

    TENG_EngineContext* m_Context = nullptr;
    int32_t m_Separations = 0;
    TENG_GVec m_Colours;  // m_Separations floats per record
    std::map<TPDF_BoundaryID, std::pair<int32_t, int32_t>> m_Map;
    std::vector<int32_t> m_Scratch[4];
};
