#pragma once
// Shared helpers of the optional-content handles: the keys and names they
// spell, the exception they raise and the put that copies a value into the
// target's back end first.

#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/GLOB_Object.h"

namespace iCPDF_OC {

// Code of every reading and writing failure of the optional-content handles.
inline constexpr int kErrorCode = 1128015;
// Code of an invalid element met while reading a group array.
inline constexpr int kGroupArrayErrorCode = 1128039;

inline const std::string& kErrorReading = CPDF_PdfKeyErrorReadingFromKey;
inline const std::string& kErrorWriting = CPDF_PdfKeyErrorWritingToKey;

// Raises the document model's exception with the given code and text.
[[noreturn]] void Throw(int code, const std::string& message, const char* file, int line);

// Kind name of an object ("Null" for an empty handle).
std::string KindName(const GLOB_Object& object);
// The printed form of an object.
std::string Printed(const GLOB_Object& object);

// True when the object is a dictionary of a back end.
bool IsDict(const GLOB_Object& object);
bool IsArray(const GLOB_Object& object);
bool IsName(const GLOB_Object& object);
bool IsString(const GLOB_Object& object);

// Whether a dictionary holds the key; false for an empty handle.
bool Has(const GLOB_Object& dict, const std::string& key);
// Removes the key when the dictionary holds it.
void Remove(const GLOB_Object& dict, const std::string& key);
// The value stored under a key; an empty handle when the key is absent.
GLOB_Object GetIfKnown(const GLOB_Object& dict, const std::string& key);

// A value living in the target's back end: the value itself when it already
// does, else a deep copy made there.
GLOB_Object InBackEnd(const GLOB_Object& target, const GLOB_Object& value);
// Puts a value under a key, copying it into the dictionary's back end first.
void Put(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value);
// Puts a value at an array index, copying it into the array's back end first.
void PutAt(const GLOB_Object& array, int index, const GLOB_Object& value);
// Puts a direct name object made in the dictionary's back end.
void PutName(const GLOB_Object& dict, const std::string& key, const std::string& name);

// A new dictionary or array: indirect in the given document, or in the
// process-wide default document when there is none.
GLOB_Object NewDict(const GLOB_Doc* doc, int sizeHint);
// A new indirect array in the document of an existing object.
GLOB_Object NewArrayBeside(const GLOB_Object& object, int sizeHint);

} // namespace iCPDF_OC
