#pragma once
// CPDF_Pattern: a counted handle on a pattern body chosen by "PatternType":
// 1 a tiling pattern, 2 a shading pattern.

#include <cstdint>
#include <iosfwd>

#include "CPDF/shading/CPDF_PatternBase.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_ShadingPattern;
class CPDF_TilingPattern;

class CPDF_Pattern {
public:
    CPDF_Pattern() = default;
    // Throws 1128013 for a missing or non-integer PatternType and for a
    // pattern type other than 1 and 2.
    explicit CPDF_Pattern(const GLOB_Object& object);

    bool IsEmpty() const { return !m_Body; }
    int32_t Type() const { return m_Body->GetPatternType(); }
    GLOB_Object GetObject() const { return m_Body->GetObject(); }
    bool IsColored() const { return m_Body->IsColored(); }
    CPDF_PatternBase* GetBody() const { return m_Body.get(); }

    // Copies of the body under its own class, second views of the same
    // object; std::bad_cast for the other kind or an empty handle.
    CPDF_TilingPattern AsTilingPattern() const;
    CPDF_ShadingPattern AsShadingPattern() const;

    // Both empty, or both holding deeply equal pattern objects.
    bool IsEqual(const CPDF_Pattern& other) const;
    // The body's dump, or "<null pattern>" for an empty handle.
    std::ostream& Dump(std::ostream& out) const;

private:
    TMPL_ReferenceCountPointer<CPDF_PatternBase> m_Body;
};
