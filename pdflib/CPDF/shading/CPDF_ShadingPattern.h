#pragma once
// CPDF_ShadingPattern: a pattern dictionary that names a shading, with an
// optional graphics state to paint it in.

#include "CPDF/shading/CPDF_PatternBase.h"

class CPDF_Shading;
class GLOB_Doc;

class CPDF_ShadingPattern : public CPDF_PatternBase {
public:
    // Keeps the object; nothing is checked.
    explicit CPDF_ShadingPattern(const GLOB_Object& object) : CPDF_PatternBase(object) {}
    // A new indirect pattern dictionary in the document (the default
    // in-memory document when none is given) over the shading.
    explicit CPDF_ShadingPattern(const CPDF_Shading& shading, const GLOB_Doc* doc = nullptr);

    bool IsColored() const override { return true; }
    std::ostream& Dump(std::ostream& out) const override;

    // The Shading entry read and validated as a shading; 1128012 otherwise.
    CPDF_Shading GetShading() const;
    void SetShading(const CPDF_Shading& shading);
    bool HasExtGState() const;
    // ExtGState, or the null object.
    GLOB_Object GetExtGState() const;
    // Stores a dictionary; anything else removes the entry.
    void SetExtGState(const GLOB_Object& extGState);
};
