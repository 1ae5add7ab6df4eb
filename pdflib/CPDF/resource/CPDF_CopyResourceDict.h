#pragma once
// A copy of a resources dictionary that later additions to the original do
// not reach: a new direct dictionary in the same document with every entry
// of the original, where each entry that is an array or a dictionary (a
// resource category such as "Font" or "XObject") is itself a new container
// holding the same elements. The resources themselves (fonts, images,
// streams) are shared, not copied.

#include "GLOB/GLOB_Object.h"

// Anything but an array or a dictionary gives the empty object.
GLOB_Object CPDF_CopyResourceDict(const GLOB_Object& resources);
