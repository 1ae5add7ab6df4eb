#pragma once
// CPDF_PatternBase: the body of a pattern handle, a view that keeps only the
// pattern's object (a stream for a tiling pattern, a dictionary for a shading
// pattern) and reads its entries on every call.

#include <cstdint>

#include "GLOB/GLOB_Object.h"

class CPDF_PatternBase {
public:
    explicit CPDF_PatternBase(const GLOB_Object& object) : m_Object(object) {}
    virtual ~CPDF_PatternBase();

    // Whether the pattern carries its own colours.
    virtual bool IsColored() const = 0;

    const GLOB_Object& GetObject() const { return m_Object; }
    // "PatternType", read as a required integer.
    int32_t GetPatternType() const;

private:
    GLOB_Object m_Object;
};
