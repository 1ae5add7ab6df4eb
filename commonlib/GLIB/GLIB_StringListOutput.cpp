#include "GLIB/GLIB_StringListOutput.h"

#include "GLIB/GLIB_TextConversion.h"

#include <ostream>

std::ostream& GLIB_WriteStringList(std::ostream& out, const GLIB_WStringList& strings)
{
    bool first = true;
    for (const std::wstring& text : strings) {
        if (!first)
            out << ", ";
        first = false;
        GLIB_WriteWideString(out, text);
    }
    return out;
}

std::wostream& GLIB_WriteStringList(std::wostream& out, const GLIB_WStringList& strings)
{
    bool first = true;
    for (const std::wstring& text : strings) {
        if (!first)
            out << L", ";
        first = false;
        out << text;
    }
    return out;
}
