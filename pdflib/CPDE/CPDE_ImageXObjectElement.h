#pragma once
// CPDE_ImageXObjectElement: an image XObject painted with "Do".

#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_XObjectReference.h"
#include "CPDF/image/CPDF_Image.h"

class CPDE_ImageXObjectElement : public CPDE_ImageElementBase {
public:
    CPDE_ImageXObjectElement() = default;
    CPDE_ImageXObjectElement(const std::string& name, const GLOB_Object& image, const CPDF_GraphicsState& state,
                             const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

    const CPDE_XObjectReference& GetReference() const { return m_Reference; }
    CPDF_Image GetImage() const { return CPDF_Image(m_Reference.GetObject()); }
    // The other element refers to the same object (whatever names they use).
    bool IsSameImage(const CPDE_ImageXObjectElement& other) const;

    CPDF_ImageParams GetImageParams() const override;
    bool IsImageMask() const override;
    bool IsMasked() const override;
    // The Mask stream, the explicit mask made from a colour-key mask, or for
    // an image without mask (and an image mask) the image itself, copied
    // into the document.
    GLOB_Object GetMaskObject(const GLOB_Doc& doc) const override;
    GLOB_StreamData GetImageData() const override;

    void Dump(std::ostream& out) const override;
    // The general state (and the fill colour for an image mask), then the
    // image under a name of the prefix "Im".
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    int32_t GetMaskType() const;

    CPDE_XObjectReference m_Reference;
};
