#include "CPDF/document/CPDF_Destinations.h"

#include <set>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"

namespace {

// Raises 1128025 with the document's path before the text.
[[noreturn]] void Raise(const GLOB_Doc& doc, const std::string& text, const GLOB_Object* printed, int line)
{
    GLIB_OStringStream message;
    GLIB_WriteWideString(message, GFIL_FileSpecToPath(doc.GetFileSysPath()));
    message << text;
    if (printed)
        printed->Print(message);
    throw CPDF_Exception(1128025, message.str().c_str(), "CPDF_Destinations", line);
}

// The array of a destination value: an array, or a dictionary's array "D".
bool DestArray(const GLOB_Object& value, GLOB_Object& out)
{
    if (iCPDF_IsArray(value)) {
        out = value;
        return true;
    }
    GLOB_Object d;
    if (iCPDF_IsDict(value) && iCPDF_GetIfKnown(value, CPDF_PdfKeyD, d) && iCPDF_IsArray(d)) {
        out = d;
        return true;
    }
    return false;
}

using NodePath = std::set<GLOB_ObjectId>;

bool SearchNode(const GLOB_Doc& doc, const GLOB_Object& node, const std::string& name, GLOB_Object& out,
                NodePath& path)
{
    if (!iCPDF_IsDict(node)) {
        GLIB_OStringStream message;
        message << "Expecting a name tree node dictionary " << ": found ";
        node.Print(message);
        throw CPDF_Exception(1128025, message.str().c_str(), "CPDF_Destinations", __LINE__);
    }
    GLOB_ObjectId id;
    node.GetImpl()->GetObjectId(id, node);
    if (!id.IsDirect() && !path.insert(id).second) {
        GLIB_LogMessage(3, "Name tree node refers back to itself; the cycle is not followed.", __FILE__, __LINE__);
        return false;
    }
    bool found = false;
    GLOB_Object kids;
    if (iCPDF_GetIfKnown(node, CPDF_PdfKeyKids, kids)) {
        const int32_t n = iCPDF_IsArray(kids) ? iCPDF_ArrayLength(kids) : 0;
        for (int32_t i = 0; i < n && !found; ++i) {
            const GLOB_Object kid = kids.GetAt(i);
            if (!iCPDF_IsDict(kid)) {
                GLIB_LogMessage(3, "Kids element in Names Tree should be a Dict, but it is not.", __FILE__, __LINE__);
                continue;
            }
            found = SearchNode(doc, kid, name, out, path);
        }
    } else {
        GLOB_Object names;
        if (!iCPDF_GetIfKnown(node, CPDF_PdfKeyNames, names) || !iCPDF_IsArray(names))
            Raise(doc, ". Corrupt Root level Names Dictionary.", nullptr, __LINE__);
        const int32_t n = iCPDF_ArrayLength(names);
        for (int32_t i = 0; i < n && !found; i += 2) {
            const GLOB_Object key = names.GetAt(i);
            if (key.GetType() != GLOB_TypeString) {
                GLIB_OStringStream message;
                message << "Expecting key element in Names array of Names tree should be a String, found:.";
                key.Print(message);
                GLIB_LogMessage(3, message.str().c_str(), __FILE__, __LINE__);
                continue;
            }
            if (key.GetText() != name)
                continue;
            const GLOB_Object value = i + 1 < n ? names.GetAt(i + 1) : GLOB_Object();
            if (!DestArray(value, out))
                Raise(doc, ". Corrupt Root level Names Dictionary.", nullptr, __LINE__);
            found = true;
        }
    }
    if (!id.IsDirect())
        path.erase(id);
    return found;
}

}  // namespace

bool CPDF_LookupDest(const GLOB_Doc& doc, const std::string& name, GLOB_Object& out)
{
    const GLOB_Object catalog = doc.GetRoot();
    GLOB_Object dests;
    if (!iCPDF_GetIfKnown(catalog, CPDF_PdfKeyDests, dests) || !iCPDF_IsDict(dests)) {
        const GLOB_Object printed = dests;
        Raise(doc, ". Expecting Destination Dictionary, found: ", &printed, __LINE__);
    }
    GLOB_Object value;
    if (!iCPDF_GetIfKnown(dests, name, value))
        return false;
    if (!DestArray(value, out))
        Raise(doc, ". Corrupt Root level Destination Dictionary.", nullptr, __LINE__);
    return true;
}

bool CPDF_LookupNamedDest(const GLOB_Doc& doc, const std::string& name, int32_t treeType, GLOB_Object& out)
{
    const GLOB_Object catalog = doc.GetRoot();
    GLOB_Object names;
    if (!iCPDF_GetIfKnown(catalog, CPDF_PdfKeyNames, names) || !iCPDF_IsDict(names))
        Raise(doc, ". Expecting Names Dictionary, found: ", &names, __LINE__);
    if (treeType != 0)
        GLIB_LogMessage(0, "Names Lookup not yet support for requested tree type", __FILE__, __LINE__);
    GLOB_Object dests;
    if (!iCPDF_GetIfKnown(names, CPDF_PdfKeyDests, dests) || !iCPDF_IsDict(dests))
        Raise(doc, ". Expecting Dests Dictionary, found: ", &dests, __LINE__);
    return CPDF_LookupNameTree(doc, dests, name, out);
}

bool CPDF_LookupNameTree(const GLOB_Doc& doc, const GLOB_Object& node, const std::string& name, GLOB_Object& out)
{
    NodePath path;
    return SearchNode(doc, node, name, out, path);
}

bool CPDF_Doc::LookupDest(const std::string& name, GLOB_Object& out) const
{
    return CPDF_LookupDest(*this, name, out);
}

bool CPDF_Doc::LookupNamedDest(const std::string& name, int32_t treeType, GLOB_Object& out) const
{
    return CPDF_LookupNamedDest(*this, name, treeType, out);
}

bool CPDF_Doc::LookupNameTree(const GLOB_Object& node, const std::string& name, GLOB_Object& out) const
{
    return CPDF_LookupNameTree(*this, node, name, out);
}
