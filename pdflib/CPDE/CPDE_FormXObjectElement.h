#pragma once
// CPDE_FormXObjectElement: a form XObject painted with "Do" and kept as one
// element instead of being flattened into its content.

#include "CPDE/CPDE_ElementBase.h"
#include "CPDE/CPDE_XObjectReference.h"
#include "CPDF/content/CPDF_FormXObject.h"

class CPDE_FormXObjectElement : public CPDE_ElementBase {
public:
    CPDE_FormXObjectElement() = default;
    CPDE_FormXObjectElement(const std::string& name, const GLOB_Object& form, const CPDF_GraphicsState& state,
                            const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

    // Makes this body what the constructor with the same arguments makes,
    // reusing it in place.
    void Reset(const std::string& name, const GLOB_Object& form, const CPDF_GraphicsState& state,
               const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
    {
        ResetCommon(state, marks, resources);
        // Copying an object handle costs back-end calls; a body made again
        // for the same form mostly has its reference already.
        if (m_Reference.GetName() != name || !CPDE_SameObjectHandle(m_Reference.GetObjectRef(), form))
            m_Reference = CPDE_XObjectReference(name, form);
    }
    // Takes the state of the blank (a default body); the reference, marks
    // and resources stay: the reference shares nothing the content read
    // changes, and the next form painted is mostly the same one.
    void Unshare(const CPDE_FormXObjectElement& blank) { UnshareCommon(blank); }

    const CPDE_XObjectReference& GetReference() const { return m_Reference; }
    CPDF_FormXObject GetForm() const { return CPDF_FormXObject(m_Reference.GetObject()); }

    // The BBox mapped by the form's Matrix (then by the CTM when transformed).
    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    // The state the form inherits, then the form under a name of the prefix
    // "Fm"; a form without resources gets those it inherited.
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    void KeepInheritedResources() const;

    CPDE_XObjectReference m_Reference;
};
