#pragma once
// Small helpers that the colour-space families share: reading array elements
// without tripping over empty handles or other kinds, printed forms, and the
// check of the device families. Puts that copy values of another back end in
// first are in iCPDF_ObjectPut.h.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "MATH/MATH_Vector3.h"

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

// The dictionary of a calibrated or Lab space (element 1), or an empty
// handle when element 1 is no dictionary.
GLOB_Object iCPDF_SpaceDict(const GLOB_Object& space);
// The entry of a dictionary; an empty handle when the dictionary is none,
// the key is absent or its value is null.
GLOB_Object iCPDF_Entry(const GLOB_Object& dict, const std::string& key);
// Stores an entry into the space's dictionary (element 1), copied into its
// back end first when needed; 1128003 when the space has no dictionary.
void iCPDF_PutSpaceEntry(const GLOB_Object& space, const std::string& key, const GLOB_Object& value);
// Reads stream data from its start, decoded, up to limit bytes.
std::string iCPDF_ReadStreamBytes(const GLOB_Object& stream, size_t limit);
// A count read from a PDF integer that must lie in 0 to 65535; 1128003 with
// what was found otherwise.
int32_t iCPDF_ComponentCount(const GLOB_Object& integer, const char* what);

class CPDF_ValidationReport;
// The checks that CalGray, CalRGB and Lab share: the shape [/family dict]
// (false, and the check ends, when it does not hold), then the white point
// and a present black point, each reported under the family's texts. dict
// receives the dictionary.
bool iCPDF_CheckCieSpace(const GLOB_Object& object, const std::string& family, CPDF_ValidationReport& report,
                         GLOB_Object& dict);
// A point entry read as a colour; (0, 0, 0) when absent and absentIsZero.
class CPDF_Color;
CPDF_Color iCPDF_ReadPoint(const GLOB_Object& space, const std::string& key, bool absentIsZero);
// A new direct array of reals, for the space's dictionary.
void iCPDF_PutPoint(const GLOB_Object& space, const std::string& key, const CPDF_Color& point);
// [/family << /WhitePoint [1.0 1.0 1.0] >>] in the default in-memory document.
GLOB_Object iCPDF_DefaultCieSpace(const std::string& family);
// Element index of a colour-space array; 1128003 with the printed space when
// the space is no array or is shorter.
GLOB_Object iCPDF_SpaceElement(const GLOB_Object& space, int32_t index);
// The value of a number, the text of a name and the bytes of a string or
// stream read from a colour space; 1128003 for an object of another kind, so
// that malformed spaces end in a coded error of their own.
double iCPDF_Number(const GLOB_Object& number);
std::string iCPDF_Name(const GLOB_Object& name);
std::string iCPDF_StringOrStreamBytes(const GLOB_Object& object, size_t limit);
// A white or black point as an XYZ triple; 1128002 unless it has 3 components.
MATH_Vector3 iCPDF_XYZ(const CPDF_Color& point);
