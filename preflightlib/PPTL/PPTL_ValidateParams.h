#pragma once
// Checks a dictionary against one type of a schema text outside the
// parameter groups; optionally reports every violation through the preflight
// message dispatch (subject to its per-code limit).

#include <iosfwd>
#include <string>

class GLOB_Object;

// True when the dictionary satisfies the named type of the schema that
// the stream holds. A schema text that does not parse throws.
bool PPTL_ValidateParams(const std::string& typeName, const GLOB_Object& dict, std::istream& specification,
                         bool dispatch);
