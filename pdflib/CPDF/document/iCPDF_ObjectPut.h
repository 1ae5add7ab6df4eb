#pragma once
// Small helpers of the annotation and navigation code: puts that copy a value
// of another back end in first, and kind tests that read well at call sites.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

// The value itself when it already lives in the container's back end,
// otherwise a deep copy made there.
GLOB_Object iCPDF_InBackEnd(const GLOB_Object& container, const GLOB_Object& value);
// container[key] = value, copying it in when needed.
void iCPDF_DictPut(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value);
// array[index] = value (index may equal the length to append).
void iCPDF_ArrayPut(const GLOB_Object& array, int32_t index, const GLOB_Object& value);
int32_t iCPDF_ArrayLength(const GLOB_Object& array);
// The own entry, or false when it is absent.
bool iCPDF_GetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out);
bool iCPDF_IsDict(const GLOB_Object& object);
bool iCPDF_IsArray(const GLOB_Object& object);
// A number read as a double: Integer converted, anything else read as a real.
double iCPDF_NumberValue(const GLOB_Object& object);
