#pragma once
// CPDF_PatternBase: the body of a pattern handle, a view that keeps only the
// pattern's object (a stream for a tiling pattern, a dictionary for a shading
// pattern) and reads or writes its entries on every call.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Matrix.h"

class CPDF_PatternBase {
public:
    // Keeps the object; nothing is read or checked.
    explicit CPDF_PatternBase(const GLOB_Object& object) : m_Object(object) {}
    // Keeps the object and writes Type (Pattern) and PatternType into it.
    CPDF_PatternBase(int32_t patternType, const GLOB_Object& object);
    virtual ~CPDF_PatternBase();

    // Whether the pattern carries its own colours.
    virtual bool IsColored() const = 0;
    virtual std::ostream& Dump(std::ostream& out) const = 0;

    const GLOB_Object& GetObject() const { return m_Object; }
    // "PatternType", read as a required integer.
    int32_t GetPatternType() const;

    // Matrix when it is an array of six numbers, else the identity.
    GRPH_Matrix GetMatrix() const;
    // Removes Matrix for the identity (within 1/65535), else writes six reals.
    void SetMatrix(const GRPH_Matrix& matrix);

    // "Tiling Pattern" and "Smooth Shading Pattern"; any other type is a
    // fatal error.
    static std::string PatternTypeName(int32_t type);

private:
    GLOB_Object m_Object;
};
