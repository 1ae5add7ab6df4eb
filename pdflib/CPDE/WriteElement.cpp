#include "CPDE/WriteElement.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_New.h"

WriteElement::WriteElement(CPDF_MarkList* marks, CPDF_GraphicsStateStack* states, CPDF_ResourcesDict* resources,
                           CPDF_ContentWriter* writer, int32_t count)
    : m_Marks(marks), m_States(states), m_Resources(resources), m_Writer(writer), m_Count(count)
{
}

int32_t WriteElement::ProcSetsOf(const CPDE_Element& element)
{
    switch (element.GetKind())
    {
    case CPDE_EK_FormXObject:
        if (const CPDE_FormXObjectElement* form = element.AsFormXObjectElement())
        {
            const CPDF_FormXObject xobject = form->GetForm();
            if (xobject.HasResources())
                return xobject.GetResources().GetProcSets();
        }
        return 0;
    case CPDE_EK_ImageXObject:
    case CPDE_EK_InlineImage:
        if (const CPDE_ImageElementBase* image = element.AsImageElementBase())
        {
            const CPDF_ImageParams params = image->GetImageParams();
            if (params.IsImageMask())
                return CPDF_PSF_ImageB;
            int32_t flags = params.HasMaskStream() ? CPDF_PSF_ImageB : 0;
            switch (params.GetColorSpace().GetFamily())
            {
            case CPDF_CST_DeviceGray:
                return flags | CPDF_PSF_ImageB;
            case CPDF_CST_Indexed:
                return flags | CPDF_PSF_ImageI;
            default:
                return flags | CPDF_PSF_ImageC;
            }
        }
        return 0;
    case CPDE_EK_TextObject:
        return CPDF_PSF_Text;
    default:
        return 0;
    }
}

void WriteElement::ProcessElement(CPDE_Element& element)
{
    if (!element.GetBody())
        return;
    m_ProcSets |= ProcSetsOf(element);
    element.Write(*m_Writer, *m_Resources, *m_States, *m_Marks);
    ++m_Count;
}

void WriteElement::FillResult(ResultBase& result)
{
    if (Result* own = dynamic_cast<Result*>(&result))
    {
        own->count = m_Count;
        own->procSets = m_ProcSets;
    }
}

CPDE_ElementProcessorBase* WriteElement::Clone() const
{
    WriteElement* clone = GLIB_NEW WriteElement(m_Marks, m_States, m_Resources, m_Writer, m_Count);
    clone->m_ProcSets = m_ProcSets;
    return clone;
}
