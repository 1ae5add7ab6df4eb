#include "CPDE/CPDE_Element.h"

#include <ostream>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_InlineImageElement.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_PSXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "GLIB/GLIB_New.h"

CPDE_Element::CPDE_Element(int32_t kind, CPDE_ElementBase* body) : m_Kind(kind), m_Body(body)
{
}

CPDE_Element CPDE_Element::Adopt(int32_t kind, CPDE_ElementBase* body)
{
    return CPDE_Element(kind, body);
}

CPDE_Element CPDE_Element::MakeFormXObject(const std::string& name, const GLOB_Object& form,
                                           const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                           const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_FormXObject, GLIB_NEW CPDE_FormXObjectElement(name, form, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeImageXObject(const std::string& name, const GLOB_Object& image,
                                            const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                            const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_ImageXObject,
                        GLIB_NEW CPDE_ImageXObjectElement(name, image, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                           const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_InlineImage, GLIB_NEW CPDE_InlineImageElement(image, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeMarkPoint(const CPDF_Mark& mark, const CPDF_GraphicsState& state,
                                         const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_MarkPoint, GLIB_NEW CPDE_MarkPointElement(mark, state, marks, resources));
}

CPDE_Element CPDE_Element::MakePath(int32_t paintOperator, int32_t clipOperator, const CPDF_Path& path,
                                    const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                    const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_Path,
                        GLIB_NEW CPDE_PathElement(paintOperator, clipOperator, path, state, marks, resources));
}

CPDE_Element CPDE_Element::MakePSXObject(const std::string& name, const GLOB_Object& xobject,
                                         const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                         const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_PSXObject, GLIB_NEW CPDE_PSXObjectElement(name, xobject, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeRaw(const CPDE_RawOperator& op, const CPDF_GraphicsState& state,
                                   const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_Raw, GLIB_NEW CPDE_RawElement(op, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeShading(const std::string& name, const CPDF_Shading& shading,
                                       const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                       const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_Shading, GLIB_NEW CPDE_ShadingElement(name, shading, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeTextObject(const std::vector<CPDE_Element>& subElements,
                                          const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                          const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_TextObject, GLIB_NEW CPDE_TextObjectElement(subElements, state, marks, resources));
}

CPDE_Element CPDE_Element::MakeTextString(const CPDF_TextString& record, const CPDF_MarkList& marks,
                                          const CPDF_ResourcesDict& resources)
{
    return CPDE_Element(CPDE_EK_TextString, GLIB_NEW CPDE_TextStringElement(record, marks, resources));
}

CPDE_Element CPDE_Element::Clone() const
{
    return CPDE_Element(m_Kind, m_Body ? m_Body->Clone() : nullptr);
}

const char* CPDE_Element::KindName(int32_t kind)
{
    static const char* const kNames[] = {"",
                                         "Form XObject",
                                         "Image XObject",
                                         "Inline Image",
                                         "Mark Point",
                                         "Path",
                                         "PostScript XObject",
                                         "Raw PDF Operator",
                                         "Shading",
                                         "Text Object",
                                         "Text String"};
    if (kind < 0 || kind > CPDE_EK_TextString)
        return "";
    return kNames[kind];
}

CPDE_FormXObjectElement CPDE_Element::GetFormXObjectElement() const
{
    return *AsFormXObjectElement();
}

CPDE_ImageXObjectElement CPDE_Element::GetImageXObjectElement() const
{
    return *AsImageXObjectElement();
}

CPDE_InlineImageElement CPDE_Element::GetInlineImageElement() const
{
    return *AsInlineImageElement();
}

CPDE_MarkPointElement CPDE_Element::GetMarkPointElement() const
{
    return *AsMarkPointElement();
}

CPDE_PathElement CPDE_Element::GetPathElement() const
{
    return *AsPathElement();
}

CPDE_PSXObjectElement CPDE_Element::GetPSXObjectElement() const
{
    return *AsPSXObjectElement();
}

CPDE_RawElement CPDE_Element::GetRawElement() const
{
    return *AsRawElement();
}

CPDE_ShadingElement CPDE_Element::GetShadingElement() const
{
    return *AsShadingElement();
}

CPDE_TextObjectElement CPDE_Element::GetTextObjectElement() const
{
    return *AsTextObjectElement();
}

CPDE_TextStringElement CPDE_Element::GetTextStringElement() const
{
    return *AsTextStringElement();
}

#define CPDE_ELEMENT_CAST(Class, Name)                                                                  \
    Class* CPDE_Element::Name() { return dynamic_cast<Class*>(m_Body.get()); }                         \
    const Class* CPDE_Element::Name() const { return dynamic_cast<const Class*>(m_Body.get()); }

CPDE_ELEMENT_CAST(CPDE_FormXObjectElement, AsFormXObjectElement)
CPDE_ELEMENT_CAST(CPDE_ImageElementBase, AsImageElementBase)
CPDE_ELEMENT_CAST(CPDE_ImageXObjectElement, AsImageXObjectElement)
CPDE_ELEMENT_CAST(CPDE_InlineImageElement, AsInlineImageElement)
CPDE_ELEMENT_CAST(CPDE_MarkPointElement, AsMarkPointElement)
CPDE_ELEMENT_CAST(CPDE_PathElement, AsPathElement)
CPDE_ELEMENT_CAST(CPDE_PSXObjectElement, AsPSXObjectElement)
CPDE_ELEMENT_CAST(CPDE_RawElement, AsRawElement)
CPDE_ELEMENT_CAST(CPDE_ShadingElement, AsShadingElement)
CPDE_ELEMENT_CAST(CPDE_TextObjectElement, AsTextObjectElement)
CPDE_ELEMENT_CAST(CPDE_TextStringElement, AsTextStringElement)

#undef CPDE_ELEMENT_CAST

std::ostream& CPDE_DumpElement(std::ostream& out, const CPDE_ElementBase& element)
{
    element.Dump(out);
    return out;
}
