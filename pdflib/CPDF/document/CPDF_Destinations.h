#pragma once
// Named destinations of a document: the catalog's "Dests" dictionary and the
// "Dests" name tree of the catalog's "Names" dictionary. A destination found
// under a name is an array, or a dictionary whose "D" is that array.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

// True when the catalog's "Dests" holds the name, with its array in out.
// Throws 1128025 when "Dests" is missing or malformed.
bool CPDF_LookupDest(const GLOB_Doc& doc, const std::string& name, GLOB_Object& out);
// True when the "Dests" name tree of "Names" holds the name. Only tree type 0
// (destinations) is supported.
bool CPDF_LookupNamedDest(const GLOB_Doc& doc, const std::string& name, int32_t treeType, GLOB_Object& out);
// Depth-first search of a name tree from node. A node reached twice on one
// path (a cyclic tree) is not searched again.
bool CPDF_LookupNameTree(const GLOB_Doc& doc, const GLOB_Object& node, const std::string& name, GLOB_Object& out);
