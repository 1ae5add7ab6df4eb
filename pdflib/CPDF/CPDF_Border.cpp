#include "CPDF/CPDF_Border.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/iCPDF_ObjectPut.h"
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
    iCPDF_DictPut(m_Dict, "Type", doc.NewName("Border"));
}

GLOB_Object CPDF_Border::GetStyle() const { return m_Dict.Get("S"); }
GLOB_Object CPDF_Border::GetDash() const { return m_Dict.Get("D"); }

double CPDF_Border::GetWidth() const
{
    GLOB_Object width;
    if (!iCPDF_GetIfKnown(m_Dict, "W", width))
        return 1.0;
    return iCPDF_NumberValue(width);
}

void CPDF_Border::SetStyleName(const std::string& name) const
{
    iCPDF_DictPut(m_Dict, "S", m_Dict.GetDoc().NewName(name));
}

void CPDF_Border::SetStyle(uint32_t style) const
{
    if (style > CPDF_BorderUnderline)
        throw CPDF_Exception(1128005, "Invalid border subtype", "CPDF_Border", __LINE__);
    SetStyleName(kStyleNames[style]);
}

void CPDF_Border::SetDash(const GLOB_Object& dash) const { iCPDF_DictPut(m_Dict, "D", dash); }
void CPDF_Border::SetWidth(int32_t width) const { m_Dict.PutInteger("W", width); }
void CPDF_Border::SetWidth(double width) const { m_Dict.PutReal("W", width); }

bool CPDF_IsBorderStyleDict(const GLOB_Object& object)
{
    if (!iCPDF_IsDict(object) || !object.HasType("Border"))
        return false;
    GLOB_Object style;
    if (!iCPDF_GetIfKnown(object, "S", style) || style.GetType() != GLOB_TypeName)
        return false;
    const std::string s = style.GetNameValue();
    if (s == "S" || s == "B" || s == "I" || s == "U")
        return true;
    GLOB_Object dash;
    return s == "D" && iCPDF_GetIfKnown(object, "D", dash) && iCPDF_IsArray(dash);
}
