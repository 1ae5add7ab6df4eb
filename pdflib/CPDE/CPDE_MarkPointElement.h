#pragma once
// CPDE_MarkPointElement: a marked-content point, "MP" (tag only) or "DP"
// (tag and properties, inline or named by a Properties resource).

#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/content/CPDF_Mark.h"

class CPDE_MarkPointElement : public CPDE_ElementBase {
public:
    CPDE_MarkPointElement() = default;
    // Shares the mark body.
    CPDE_MarkPointElement(const CPDF_Mark& mark, const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                          const CPDF_ResourcesDict& resources);

    const CPDF_Mark& GetMark() const { return m_Mark; }
    // 17 ("DP") with properties, 38 ("MP") without.
    int32_t GetOperatorCode() const;
    GLOB_Object GetProperties() const { return m_Mark.GetProperties(); }
    bool HasProperties() const;

    // All zero.
    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    // Named properties are added to the output's Properties resources
    // (prefix "Prop"); inline ones are written as a dictionary.
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    CPDF_Mark m_Mark;
};
