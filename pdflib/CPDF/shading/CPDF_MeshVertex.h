#pragma once
// CPDF_MeshVertex: one stored record of a mesh (a vertex, or a patch's points
// and colours as stored) or one assembled triangle or patch. The caller owns
// it and passes the same record to every read, so that points and colours
// carry over from item to item.

#include <cstdint>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "GRPH/GRPH_Point.h"

class CPDF_MeshVertex {
public:
    // The edge flag of a stored record; the ring rotation of an assembled patch.
    int32_t flag = 0;
    int32_t numComponents = 0;
    std::vector<GRPH_Point> points;
    std::vector<CPDF_Color> colors;

    // Sets the flag and the shape; every point and every colour value,
    // old or new, becomes 0.
    void Resize(int32_t newFlag, int32_t numPoints, int32_t numColors, int32_t components);
    // Whether the record already has this shape.
    bool HasShape(int32_t numPoints, int32_t numColors, int32_t components) const;
    CPDF_Color GetColor(int32_t index) const { return colors[static_cast<size_t>(index)]; }

private:
    // Colours dropped by a smaller shape, kept for the next larger one, so
    // that records of alternating shapes (flagged and unflagged patches) are
    // read without allocating.
    std::vector<CPDF_Color> m_SpareColors;
};
