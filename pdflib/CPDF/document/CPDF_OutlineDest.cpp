#include "CPDF/document/CPDF_OutlineDest.h"

#include <cstring>
#include <set>

#include "CPDF/document/CPDF_Destinations.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"

namespace {

GLOB_ObjectId IdOf(const GLOB_Object& object)
{
    GLOB_ObjectId id;
    object.GetImpl()->GetObjectId(id, object);
    return id;
}

bool FitMatches(const std::string& fit, int32_t length)
{
    struct Row {
        const char* name;
        int32_t length;
    };
    static const Row rows[] = {{"XYZ", 5}, {"Fit", 2},  {"FitH", 3},  {"FitV", 3},
                               {"FitR", 6}, {"FitB", 2}, {"FitBH", 3}, {"FitBV", 3}};
    for (const Row& row : rows)
        if (fit == row.name)
            return length == row.length;
    return false;
}

bool FindGoTo(const GLOB_Object& action, GLOB_Object& dest, std::set<GLOB_ObjectId>& seen)
{
    if (action.IsEmpty())
        return false;
    const GLOB_ObjectId id = IdOf(action);
    if (!id.IsDirect() && !seen.insert(id).second)
        return false;
    if (iCPDF_IsDict(action)) {
        GLOB_Object s;
        if (iCPDF_GetIfKnown(action, CPDF_PdfKeyS, s) && s.GetType() == GLOB_TypeName &&
            s.GetNameValue() == CPDF_PdfKeyGoTo && iCPDF_GetIfKnown(action, CPDF_PdfKeyD, dest))
            return true;
        GLOB_Object next;
        return iCPDF_GetIfKnown(action, CPDF_PdfKeyNext, next) && FindGoTo(next, dest, seen);
    }
    if (iCPDF_IsArray(action)) {
        const int32_t n = iCPDF_ArrayLength(action);
        for (int32_t i = 0; i < n; ++i)
            if (FindGoTo(action.GetAt(i), dest, seen))
                return true;
    }
    return false;
}

}  // namespace

bool CPDF_FindGoToDest(const GLOB_Object& action, GLOB_Object& dest)
{
    std::set<GLOB_ObjectId> seen;
    return FindGoTo(action, dest, seen);
}

bool CPDF_ResolveItemDest(const GLOB_Doc& source, const GLOB_Object& item, GLOB_Object& dest)
{
    GLOB_Object value;
    if (!iCPDF_GetIfKnown(item, CPDF_PdfKeyDest, value)) {
        GLOB_Object action;
        if (!iCPDF_GetIfKnown(item, CPDF_PdfKeyA, action) || !CPDF_FindGoToDest(action, value))
            return false;
    }
    GLOB_Object array;
    switch (value.GetType()) {
    case GLOB_TypeArray:
        array = value;
        break;
    case GLOB_TypeName:
        if (!CPDF_LookupDest(source, value.GetNameValue(), array))
            return false;
        break;
    case GLOB_TypeString:
        if (!CPDF_LookupNamedDest(source, value.GetText(), 0, array))
            return false;
        break;
    default:
        return false;
    }
    if (!iCPDF_IsArray(array)) {
        GLIB_LogMessage(3, "An array was not found where a Named Destination Array was expected.", __FILE__, __LINE__);
        return false;
    }
    const int32_t length = iCPDF_ArrayLength(array);
    if (length < 2)
        return false;
    const GLOB_Object page = array.GetAt(0);
    if (!iCPDF_IsDict(page)) {
        GLIB_LogMessage(3, "First element in a named destination should be a Page object, but it is not even a Dict.",
                        __FILE__, __LINE__);
        return false;
    }
    GLOB_Object parent;
    if (!iCPDF_GetIfKnown(page, CPDF_PdfKeyParent, parent)) {
        GLIB_LogMessage(3,
                        "First element in a named destination doesn't appear to be a page because it has no parent "
                        "node.",
                        __FILE__, __LINE__);
        return false;
    }
    const GLOB_Object fit = array.GetAt(1);
    if (fit.GetType() != GLOB_TypeName)
        return false;
    if (!FitMatches(fit.GetNameValue(), length)) {
        GLIB_LogMessage(3, "Invalid GoTo action.", __FILE__, __LINE__);
        return false;
    }
    dest = array;
    return true;
}

bool CPDF_OutlineDest::Resolve(const GLOB_Doc& source, const GLOB_Object& item)
{
    GLOB_Object dest;
    if (!CPDF_ResolveItemDest(source, item, dest))
        return false;
    m_Source = dest;
    return m_Map && m_Map->count(IdOf(dest.GetAt(0))) != 0;
}

void CPDF_OutlineDest::Retarget(const GLOB_Doc& dest)
{
    if (m_Source.IsEmpty() || !m_Map)
        return;
    const auto found = m_Map->find(IdOf(m_Source.GetAt(0)));
    if (found == m_Map->end())
        return;
    const int32_t n = iCPDF_ArrayLength(m_Source);
    GLOB_Object array = dest.NewArray(n, false);
    iCPDF_ArrayPut(array, 0, found->second);
    for (int32_t i = 1; i < n; ++i)
        iCPDF_ArrayPut(array, i, m_Source.GetAt(i));
    m_Retargeted = array;
}

GLOB_Object CPDF_OutlineDest::MakeItemDict(const GLOB_Doc& dest, const GLOB_Object& sourceItem) const
{
    const GLOB_Object dict = dest.NewDict(0, true);
    if (!m_Retargeted.IsEmpty()) {
        const GLOB_Object action = dest.NewDict(2, true);
        iCPDF_DictPut(action, CPDF_PdfKeyS, dest.NewName(CPDF_PdfKeyGoTo));
        iCPDF_DictPut(action, CPDF_PdfKeyD, m_Retargeted);
        iCPDF_DictPut(dict, CPDF_PdfKeyA, action);
    }
    GLOB_Object title;
    if (iCPDF_GetIfKnown(sourceItem, CPDF_PdfKeyTitle, title))
        iCPDF_DictPut(dict, CPDF_PdfKeyTitle, title);
    return dict;
}
