#include "CPDE/CPDE_ImageXObjectElement.h"

#include <ostream>

#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Impl.h"

CPDE_ImageXObjectElement::CPDE_ImageXObjectElement(const std::string& name, const GLOB_Object& image,
                                                   const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                                   const CPDF_ResourcesDict& resources)
    : CPDE_ImageElementBase(state, marks, resources), m_Reference(name, image)
{
}

bool CPDE_ImageXObjectElement::IsSameImage(const CPDE_ImageXObjectElement& other) const
{
    const GLOB_Object a = m_Reference.GetObject();
    const GLOB_Object b = other.m_Reference.GetObject();
    if (a.GetImpl() != b.GetImpl())
        return false;
    return !a.GetImpl() || a == b;
}

int32_t CPDE_ImageXObjectElement::GetMaskType() const
{
    if (m_Reference.GetObject().IsEmpty())
        return CPDF_IMT_None;
    return GetImage().GetMaskType();
}

CPDF_ImageParams CPDE_ImageXObjectElement::GetImageParams() const
{
    return GetImage().GetImageParams();
}

bool CPDE_ImageXObjectElement::IsImageMask() const
{
    return GetMaskType() == CPDF_IMT_ImageMask;
}

bool CPDE_ImageXObjectElement::IsMasked() const
{
    return GetMaskType() != CPDF_IMT_None;
}

GLOB_Object CPDE_ImageXObjectElement::GetMaskObject(const GLOB_Doc& doc) const
{
    switch (GetMaskType())
    {
    case CPDF_IMT_PositionMask:
        return doc.CopyObject(GetImage().GetMask(), false);
    case CPDF_IMT_ColorMask:
        return GetImage().ConvertColorMaskToImageMask(&doc).GetObject();
    default:
        return doc.CopyObject(m_Reference.GetObject(), false);
    }
}

GLOB_StreamData CPDE_ImageXObjectElement::GetImageData() const
{
    return GetImage().GetStreamData();
}

void CPDE_ImageXObjectElement::Dump(std::ostream& out) const
{
    out << "\n*****CPDE Image XObject Element*****" << "\n";
    m_Reference.Dump(out);
    out << "\n";
    CPDE_ElementBase::Dump(out);
}

void CPDE_ImageXObjectElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                     CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    if (WriteAsGlyph(writer, resources, written, open))
        return;
    WriteCommonState(writer, resources, written, open, IsImageMask() ? CPDF_GSW_Fill : 0);
    m_Reference.Write(writer, resources, "Im");
}

CPDE_ElementBase* CPDE_ImageXObjectElement::Clone() const
{
    return GLIB_NEW CPDE_ImageXObjectElement(*this);
}
