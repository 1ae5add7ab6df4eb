#include "CPDE/CPDE_InlineImageElement.h"

#include <ostream>

#include "CPDF/image/CPDF_Image.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

CPDE_InlineImageElement::CPDE_InlineImageElement(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                                 const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
    : CPDE_ImageElementBase(state, marks, resources), m_Image(image)
{
}

CPDF_ImageParams CPDE_InlineImageElement::GetImageParams() const
{
    if (m_Image.IsNull())
        return CPDF_ImageParams();
    const CPDF_InlineImage::Params& p = m_Image.GetImageObjects();
    if (p.imageMask)
    {
        CPDF_ImageParams params(p.width, p.height);
        if (p.hasDecode)
            params.PutEntry("Decode", p.decode);
        return params;
    }
    CPDF_ImageParams params(p.width, p.height, p.bitsPerComponent, p.colorSpace);
    if (p.hasDecode)
        params.PutEntry("Decode", p.decode);
    if (p.hasInterpolate)
        params.SetInterpolate(p.interpolate);
    if (!p.intent.empty())
        params.SetIntentName(p.intent);
    return params;
}

bool CPDE_InlineImageElement::IsImageMask() const
{
    return !m_Image.IsNull() && m_Image.GetImageObjects().imageMask;
}

GLOB_Object CPDE_InlineImageElement::GetMaskObject(const GLOB_Doc& doc) const
{
    return CPDF_Image::Create(doc, GetImageData(), GetImageParams(), false).GetObject();
}

GLOB_StreamData CPDE_InlineImageElement::GetImageData() const
{
    return m_Image.IsNull() ? GLOB_StreamData(std::string()) : m_Image.GetStreamData();
}

void CPDE_InlineImageElement::Dump(std::ostream& out) const
{
    out << "\n****CPDE Inline Image Element***\n";
    CPDE_ElementBase::Dump(out);
}

void CPDE_InlineImageElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                    CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    if (WriteAsGlyph(writer, resources, written, open))
        return;
    WriteCommonState(writer, resources, written, open, IsImageMask() ? CPDF_GSW_Fill : 0);
    if (m_Image.IsNull())
        return;
    // The samples go straight to the output: what the writer holds goes first.
    writer.Flush();
    m_Image.Write(writer, resources);
}

CPDE_ElementBase* CPDE_InlineImageElement::Clone() const
{
    return GLIB_NEW CPDE_InlineImageElement(*this);
}
