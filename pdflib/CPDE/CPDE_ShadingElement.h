#pragma once
// CPDE_ShadingElement: a shading painted with "sh": the resource name it was
// read under and the shading, shared through a counted pointer (empty for
// none).

#include <string>

#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDE_ShadingElement : public CPDE_ElementBase {
public:
    using ShadingPointer = TMPL_ReferenceCountPointer<CPDF_Shading>;

    CPDE_ShadingElement() = default;
    CPDE_ShadingElement(const std::string& name, const CPDF_Shading& shading, const CPDF_GraphicsState& state,
                        const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

    const std::string& GetSourceName() const { return m_SourceName; }
    ShadingPointer GetShading() const { return m_Shading; }

    // The bounds of the shading's geometry; all zero without a shading.
    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    // The general state, then the shading under a name of the prefix "Sh";
    // without a shading only the state.
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    std::string m_SourceName;
    ShadingPointer m_Shading;
};
