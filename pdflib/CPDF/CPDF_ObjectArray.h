#pragma once
// Arrays of objects under a dictionary key, read and written as lists.

#include <string>

#include "GLOB/GLOB_Object.h"

// The elements of the array under the key; an empty list when the key is
// absent or null. Any other value throws the document model's exception 1128015
// "Error reading from key <context>-><key>: Value must be an Array, got: <kind>".
void CPDF_GetObjectArray(const GLOB_Object& dict, const std::string& key, const std::string& context,
                         GLOB_ObjectVector& out);
// Stores the list as a new array under the key, elements of another document
// copied into the dictionary's; an empty list removes the key.
void CPDF_PutObjectArray(const GLOB_Object& dict, const std::string& key, const GLOB_ObjectVector& list);
