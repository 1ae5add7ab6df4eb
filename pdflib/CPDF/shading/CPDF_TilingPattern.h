#pragma once
// CPDF_TilingPattern: a pattern whose stream draws one cell that is repeated.

#include <cstdint>
#include <string>

#include "CPDF/shading/CPDF_PatternBase.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_ResourcesDict;
class GLOB_StreamData;

class CPDF_TilingPattern : public CPDF_PatternBase {
public:
    // Keeps the object; nothing is checked.
    explicit CPDF_TilingPattern(const GLOB_Object& object) : CPDF_PatternBase(object) {}
    // Turns the cell's stream into a tiling pattern: Type, PatternType 1,
    // PaintType, TilingType, BBox, XStep and YStep, and Resources.
    CPDF_TilingPattern(int32_t paintType, int32_t tilingType, const GRPH_Rect& bbox, const GRPH_Point& steps,
                       const CPDF_ResourcesDict& resources, const GLOB_Object& stream);

    // True for "PaintType" 1 (coloured).
    bool IsColored() const override;
    std::ostream& Dump(std::ostream& out) const override;

    int32_t GetPaintType() const;
    void SetPaintType(int32_t paintType);
    int32_t GetTilingType() const;
    void SetTilingType(int32_t tilingType);
    GRPH_Rect GetBBox() const;
    void SetBBox(const GRPH_Rect& bbox);
    // (XStep, YStep).
    GRPH_Point GetSteps() const;
    void SetSteps(const GRPH_Point& steps);
    CPDF_ResourcesDict GetResources() const;
    void SetResources(const CPDF_ResourcesDict& resources);
    // The cell's content.
    GLOB_StreamData GetStreamData() const;

    // Names of the values; any other value is a fatal error.
    static std::string PaintTypeName(int32_t paintType);
    static std::string TilingTypeName(int32_t tilingType);
};
