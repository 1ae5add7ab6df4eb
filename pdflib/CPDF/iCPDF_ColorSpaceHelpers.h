#pragma once
// Small helpers that the colour-space families share: reading array elements
// without tripping over empty handles or other kinds, printed forms, and the
// check of the device families. Puts that copy values of another back end in
// first are in iCPDF_ObjectPut.h.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

// Length of an array; 0 for any other kind or an empty handle.
int32_t iCPDF_LengthIfArray(const GLOB_Object& array);
// Element index of an array; an empty handle when the array is shorter or
// not an array.
GLOB_Object iCPDF_ElementAt(const GLOB_Object& array, int32_t index);
// True for a Name object whose text is exactly name.
bool iCPDF_IsNameEqual(const GLOB_Object& object, const std::string& name);
bool iCPDF_IsNumber(const GLOB_Object& object);
// The printed form of an object.
std::string iCPDF_Printed(const GLOB_Object& object);
// The check of a DeviceGray, DeviceRGB or DeviceCMYK object: a name, or a
// one-element array holding it, equal to the family name.
bool iCPDF_IsValidDeviceSpace(const GLOB_Object& object, const std::string& family, std::string* report);
