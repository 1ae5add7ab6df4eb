#pragma once
// The map of one page copy: source page dictionary id -> destination page dictionary.

#include <map>

#include "GLOB/GLOB_Object.h"

using CPDF_PageCopyMap = std::map<GLOB_ObjectId, GLOB_Object>;
