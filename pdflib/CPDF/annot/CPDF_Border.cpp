#include "CPDF/annot/CPDF_Border.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"

namespace {
const char* const kStyleNames[] = {"S", "D", "B", "I", "U"};
}

CPDF_Border::CPDF_Border(const GLOB_Object& object) : m_Dict(object)
{
    if (!CPDF_IsBorderStyleDict(object))
        throw CPDF_Exception(1128005, "Invalid border object", "CPDF_Border", __LINE__);
}

CPDF_Border::CPDF_Border(GLOB_Doc& doc) : m_Dict(doc.NewDict(0, true))
{
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyBorder));
}

GLOB_Object CPDF_Border::GetStyle() const { return m_Dict.Get(CPDF_PdfKeyS); }
GLOB_Object CPDF_Border::GetDash() const { return m_Dict.Get(CPDF_PdfKeyD); }

double CPDF_Border::GetWidth() const
{
    GLOB_Object width;
    if (!iCPDF_GetIfKnown(m_Dict, CPDF_PdfKeyW, width))
        return 1.0;
    return iCPDF_NumberValue(width);
}

void CPDF_Border::SetStyleName(const std::string& name) const
{
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyS, m_Dict.GetDoc().NewName(name));
}

void CPDF_Border::SetStyle(uint32_t style) const
{
    if (style > CPDF_BorderUnderline)
        throw CPDF_Exception(1128005, "Invalid border subtype", "CPDF_Border", __LINE__);
    SetStyleName(kStyleNames[style]);
}

void CPDF_Border::SetDash(const GLOB_Object& dash) const { iCPDF_DictPut(m_Dict, CPDF_PdfKeyD, dash); }
void CPDF_Border::SetWidth(int32_t width) const { m_Dict.PutInteger(CPDF_PdfKeyW, width); }
void CPDF_Border::SetWidth(double width) const { m_Dict.PutReal(CPDF_PdfKeyW, width); }

bool CPDF_IsBorderStyleDict(const GLOB_Object& object)
{
    if (!iCPDF_IsDict(object) || !object.HasType(CPDF_PdfKeyBorder))
        return false;
    GLOB_Object style;
    if (!iCPDF_GetIfKnown(object, CPDF_PdfKeyS, style) || style.GetType() != GLOB_TypeName)
        return false;
    const std::string s = style.GetNameValue();
    if (s == CPDF_PdfKeyS || s == CPDF_PdfKeyB || s == CPDF_PdfKeyI || s == CPDF_PdfKeyU)
        return true;
    GLOB_Object dash;
    return s == CPDF_PdfKeyD && iCPDF_GetIfKnown(object, CPDF_PdfKeyD, dash) && iCPDF_IsArray(dash);
}
