#pragma once

#include "GLIB/GLIB_Types.h"

#include <iosfwd>

// Stream output of a list of wide strings: the elements separated by ", ",
// nothing for an empty list. A narrow stream receives each element narrowed
// to the system code page (as GLIB_WriteWideString writes it).
std::ostream& GLIB_WriteStringList(std::ostream& out, const GLIB_WStringList& strings);
std::wostream& GLIB_WriteStringList(std::wostream& out, const GLIB_WStringList& strings);
