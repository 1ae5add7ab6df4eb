#pragma once
// CPDE_InlineImageElement: an image given inline, "BI" ... "ID" ... "EI".
// The inline image body is shared by copies and clones.

#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDF/image/CPDF_InlineImage.h"

class CPDE_InlineImageElement : public CPDE_ImageElementBase {
public:
    CPDE_InlineImageElement() = default;
    CPDE_InlineImageElement(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                            const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

    CPDF_InlineImage GetInlineImage() const { return m_Image; }

    // Parameters made from the inline dictionary's values.
    CPDF_ImageParams GetImageParams() const override;
    bool IsImageMask() const override;
    // An inline image can only be masked by being an image mask.
    bool IsMasked() const override { return IsImageMask(); }
    // A new image XObject in the document made of the parameters and samples.
    GLOB_Object GetMaskObject(const GLOB_Doc& doc) const override;
    GLOB_StreamData GetImageData() const override;

    void Dump(std::ostream& out) const override;
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    CPDF_InlineImage m_Image;
};
