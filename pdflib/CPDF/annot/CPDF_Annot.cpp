#include "CPDF/annot/CPDF_Annot.h"

#include <cstring>

#include "CPDF/annot/CPDF_CircleAnnot.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/annot/CPDF_HighlightAnnot.h"
#include "CPDF/annot/CPDF_LineAnnot.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/annot/CPDF_PopupAnnot.h"
#include "CPDF/annot/CPDF_SquareAnnot.h"
#include "CPDF/annot/CPDF_StampAnnot.h"
#include "CPDF/annot/CPDF_TextAnnot.h"
#include "CPDF/annot/CPDF_WidgetAnnot.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLIB/GLIB_New.h"

namespace {

struct SubtypeRow {
    const char* name;
    int32_t type;
    bool (*test)(const GLOB_Object&);
};

// Search order: 0..15, then TrapNet, then PrinterMark.
const SubtypeRow kSubtypes[] = {
    {"Text", CPDF_AnnotText, CPDF_IsTextAnnot},
    {"Square", CPDF_AnnotSquare, CPDF_IsSquareAnnot},
    {"Highlight", CPDF_AnnotHighlight, CPDF_IsHighlightAnnot},
    {"Popup", CPDF_AnnotPopup, CPDF_IsPopupAnnot},
    {"Line", CPDF_AnnotLine, CPDF_IsLineAnnot},
    {"Circle", CPDF_AnnotCircle, CPDF_IsCircleAnnot},
    {"Stamp", CPDF_AnnotStamp, CPDF_IsStampAnnot},
    {"Widget", CPDF_AnnotWidget, CPDF_IsWidgetAnnot},
    {"Link", CPDF_AnnotLink, nullptr},
    {"Movie", CPDF_AnnotMovie, nullptr},
    {"Sound", CPDF_AnnotSound, nullptr},
    {"FreeText", CPDF_AnnotFreeText, nullptr},
    {"StrikeOut", CPDF_AnnotStrikeOut, nullptr},
    {"Underline", CPDF_AnnotUnderline, nullptr},
    {"Ink", CPDF_AnnotInk, nullptr},
    {"FileAttachment", CPDF_AnnotFileAttachment, nullptr},
    {"TrapNet", CPDF_AnnotTrapNet, nullptr},
    {"PrinterMark", CPDF_AnnotPrinterMark, nullptr},
};

CPDF_AnnotBase* MakeObject(int32_t type, const GLOB_Object& dict)
{
    switch (type) {
    case CPDF_AnnotText: return GLIB_NEW CPDF_TextAnnot(dict);
    case CPDF_AnnotSquare: return GLIB_NEW CPDF_SquareAnnot(dict);
    case CPDF_AnnotHighlight: return GLIB_NEW CPDF_HighlightAnnot(dict);
    case CPDF_AnnotPopup: return GLIB_NEW CPDF_PopupAnnot(dict);
    case CPDF_AnnotLine: return GLIB_NEW CPDF_LineAnnot(dict);
    case CPDF_AnnotCircle: return GLIB_NEW CPDF_CircleAnnot(dict);
    case CPDF_AnnotStamp: return GLIB_NEW CPDF_StampAnnot(dict);
    case CPDF_AnnotWidget: return GLIB_NEW CPDF_WidgetAnnot(dict);
    default: return GLIB_NEW CPDF_AnnotBase(dict);
    }
}

}  // namespace

bool CPDF_GetAnnotationType(const GLOB_Object& object, int32_t& type)
{
    if (!CPDF_IsAnnotationDict(object))
        return false;
    const GLOB_Object subtype = object.Get(CPDF_PdfKeySubtype);
    if (subtype.GetType() != GLOB_TypeName)
        return false;
    const std::string name = subtype.GetNameValue();
    for (const SubtypeRow& row : kSubtypes) {
        if (name != row.name)
            continue;
        type = row.type;
        return row.test ? row.test(object) : true;
    }
    return false;
}

CPDF_Annot::CPDF_Annot(const GLOB_Object& dict)
{
    int32_t type = CPDF_AnnotNone;
    if (!CPDF_GetAnnotationType(dict, type))
        throw CPDF_Exception(1128005, "Invalid annotation", "CPDF_Annot", __LINE__);
    Attach(type, dict);
}

CPDF_Annot::CPDF_Annot(const CPDF_AnnotBase& annot) : CPDF_Annot(annot.GetDict()) {}

CPDF_Annot::CPDF_Annot(const CPDF_Annot& other)
{
    if (other.m_Annot)
        Attach(other.m_Type, other.m_Annot->GetDict());
}

CPDF_Annot& CPDF_Annot::operator=(const CPDF_Annot& other)
{
    if (this == &other)
        return *this;
    if (!other.m_Annot) {
        m_Annot.reset();
        m_Type = CPDF_AnnotNone;
        return *this;
    }
    // Take the dictionary first: other may be the object about to go.
    const GLOB_Object dict = other.m_Annot->GetDict();
    Attach(other.m_Type, dict);
    return *this;
}

CPDF_Annot::~CPDF_Annot() = default;

void CPDF_Annot::Attach(int32_t type, const GLOB_Object& dict)
{
    m_Annot.reset();
    m_Type = type;
    if (static_cast<uint32_t>(type) > CPDF_AnnotTrapNet) {
        m_Type = CPDF_AnnotNone;
        throw CPDF_Exception(1128005, "Invalid annotation type", "CPDF_Annot", __LINE__);
    }
    m_Annot.reset(MakeObject(type, dict));
}

GLOB_Object CPDF_Annot::GetDict() const
{
    return m_Annot ? m_Annot->GetDict() : GLOB_Object();
}

std::string CPDF_Annot::GetName() const
{
    return m_Annot->GetName();
}
