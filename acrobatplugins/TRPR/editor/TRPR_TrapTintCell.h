#pragma once
// The trap tint column of the properties editor's trap colour table: what an
// operator may type into a cell and the tint entry it becomes. Beside a
// percentage, a cell takes the symbols that the group's sides allow: "#" and
// "#" with a percentage where a side holds a set "#" entry, "-" there too
// for a group with a one-sided boundary, "~" where a side holds a set "~"
// entry, and "*" to keep a mixed entry.

#include "TPDF/TPDF_TintRecord.h"

#include <string>

struct TRPR_TrapTintContext
{
    bool sidesHaveSetEntry = false;     // a side holds a set "#" entry (ColorantUse 2)
    bool sidesHaveApproxEntry = false;  // a side holds a set "~" entry (ColorantUse 1 or 3)
    bool groupOneSided = false;         // the group has a one-sided boundary
    bool trapEntryMixed = false;        // the row's trap entry is mixed
};

// Checks a typed text and rewrites it in its shown form ("#", "#50.0",
// "12.5", ...). A refused text shows the range note 10328 listing the
// symbols the cell would take, and gives false.
bool TRPR_ValidateTrapTintText(const TRPR_TrapTintContext& context, std::string& text);
// The tint entry of an accepted cell text; "#" alone keeps the old tint.
TPDF_TintRecord TRPR_ParseTintCell(const std::string& text, const TPDF_TintRecord& old);
