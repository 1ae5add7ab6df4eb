#pragma once
// CPDE_PSXObjectElement: a PostScript XObject painted with "Do". It has no
// extent of its own: its box is all zero.

#include "CPDE/CPDE_ElementBase.h"
#include "CPDE/CPDE_XObjectReference.h"
#include "CPDF/content/CPDF_PSXObject.h"

class CPDE_PSXObjectElement : public CPDE_ElementBase {
public:
    CPDE_PSXObjectElement() = default;
    CPDE_PSXObjectElement(const std::string& name, const GLOB_Object& xobject, const CPDF_GraphicsState& state,
                          const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

    const CPDE_XObjectReference& GetReference() const { return m_Reference; }
    CPDF_PSXObject GetPSXObject() const { return CPDF_PSXObject(m_Reference.GetObject()); }

    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    // The general state, then the XObject under a name of the prefix "XObj".
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    CPDE_XObjectReference m_Reference;
};
