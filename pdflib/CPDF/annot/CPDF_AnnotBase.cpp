#include "CPDF/annot/CPDF_AnnotBase.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/annot/CPDF_PopupAnnot.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

namespace {
const char* const kVaxoFlag = "VAXO_Flag";
}

CPDF_AnnotBase::CPDF_AnnotBase(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag)
    : m_Dict(doc.NewDict(0, true))
{
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyAnnot));
    GLOB_Object array = doc.NewArray(4, false);
    const double values[4] = {rect.x0, rect.y0, rect.x1, rect.y1};
    for (int32_t i = 0; i < 4; ++i)
        iCPDF_ArrayPut(array, i, doc.NewReal(values[i]));
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyRect, array);
    if (flag)
        iCPDF_DictPut(m_Dict, kVaxoFlag, doc.NewName(flag));
}

CPDF_AnnotBase::~CPDF_AnnotBase() = default;

GRPH_Rect CPDF_AnnotBase::GetRect() const
{
    GLOB_Object rect;
    if (!iCPDF_GetIfKnown(m_Dict, CPDF_PdfKeyRect, rect))
        return GRPH_Rect();
    return CPDF_ArrayToRect(rect);
}

CPDF_Color CPDF_AnnotBase::GetColor() const
{
    return CPDF_Color(m_Dict.Get(CPDF_PdfKeyC));
}

std::string CPDF_AnnotBase::GetName() const
{
    return m_Dict.Get(CPDF_PdfKeyName).GetNameValue();
}

std::string CPDF_AnnotBase::GetVaxoFlag() const
{
    GLOB_Object flag;
    if (!iCPDF_GetIfKnown(m_Dict, kVaxoFlag, flag))
        return std::string();
    return flag.GetNameValue();
}

bool CPDF_AnnotBase::HasVaxoFlag() const
{
    return m_Dict.GetImpl()->DictKnown(m_Dict, kVaxoFlag);
}

CPDF_PopupAnnot CPDF_AnnotBase::GetPopup() const
{
    return CPDF_PopupAnnot(m_Dict.Get(CPDF_PdfKeyPopup));
}

CPDF_FormXObject CPDF_AnnotBase::GetAppearance(const std::string& category, const std::string* state) const
{
    GLOB_Object form = m_Dict.Get(CPDF_PdfKeyAP).Get(category);
    if (state)
        form = form.Get(*state);
    return CPDF_FormXObject(form);
}

void CPDF_AnnotBase::PutName(const std::string& key, const std::string& value) const
{
    iCPDF_DictPut(m_Dict, key, m_Dict.GetDoc().NewName(value));
}

void CPDF_AnnotBase::PutString(const std::string& key, const std::string& value) const
{
    iCPDF_DictPut(m_Dict, key, m_Dict.GetDoc().NewString(value));
}

void CPDF_AnnotBase::SetContents(const std::string& text) const { PutString(CPDF_PdfKeyContents, text); }
void CPDF_AnnotBase::SetName(const std::string& name) const { PutName(CPDF_PdfKeyName, name); }
void CPDF_AnnotBase::SetModDate(const std::string& date) const { PutString(CPDF_PdfKeyM, date); }
void CPDF_AnnotBase::SetTitle(const std::string& title) const { PutString(CPDF_PdfKeyT, title); }
void CPDF_AnnotBase::SetAppearanceState(const std::string& state) const { PutName(CPDF_PdfKeyAS, state); }
void CPDF_AnnotBase::SetHighlightMode(const std::string& mode) const { PutName(CPDF_PdfKeyH, mode); }
void CPDF_AnnotBase::SetVaxoFlag(const std::string& flag) const { PutName(kVaxoFlag, flag); }

void CPDF_AnnotBase::SetColor(const CPDF_Color& color) const
{
    const GLOB_Doc doc = m_Dict.GetDoc();
    const int32_t n = color.GetNumComponents();
    GLOB_Object array = doc.NewArray(n, false);
    for (int32_t i = 0; i < n; ++i)
        iCPDF_ArrayPut(array, i, doc.NewReal(color.GetComponent(i)));
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyC, array);
}

void CPDF_AnnotBase::SetFlags(int32_t flags) const
{
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyF, m_Dict.GetDoc().NewInteger(flags));
}

void CPDF_AnnotBase::SetPopup(const CPDF_AnnotBase& popup) const
{
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyPopup, popup.GetDict());
}

void CPDF_AnnotBase::SetAdditionalActions(const GLOB_Object& actions) const
{
    iCPDF_DictPut(m_Dict, CPDF_PdfKeyAA, actions);
}

void CPDF_AnnotBase::SetAppearance(const std::string& category, const CPDF_FormXObject& appearance,
                                   const std::string* state) const
{
    const GLOB_Object& form = appearance.GetObject();
    const GLOB_Doc doc = m_Dict.GetDoc();
    GLOB_Object ap;
    if (!iCPDF_GetIfKnown(m_Dict, CPDF_PdfKeyAP, ap)) {
        ap = doc.NewDict(0, false);
        iCPDF_DictPut(m_Dict, CPDF_PdfKeyAP, ap);
        // The stored value is the one to fill (a copy when the back end copied it).
        ap = m_Dict.Get(CPDF_PdfKeyAP);
    }
    if (!state) {
        iCPDF_DictPut(ap, category, form);
        return;
    }
    GLOB_Object sub;
    if (!iCPDF_GetIfKnown(ap, category, sub) || !iCPDF_IsDict(sub)) {
        iCPDF_DictPut(ap, category, doc.NewDict(0, false));
        sub = ap.Get(category);
    }
    iCPDF_DictPut(sub, *state, form);
}

bool CPDF_IsAnnotationDict(const GLOB_Object& object)
{
    if (!iCPDF_IsDict(object) || !object.HasType(CPDF_PdfKeyAnnot))
        return false;
    GLOB_Object rect;
    return iCPDF_GetIfKnown(object, CPDF_PdfKeyRect, rect) && CPDF_IsRectArray(rect);
}
