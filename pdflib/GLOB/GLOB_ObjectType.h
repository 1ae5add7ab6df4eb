#pragma once
// Kinds of PDF objects and their names.

#include <cstdint>

// Object kinds; the code equals the position in the kind table. Values outside
// 0..10 are invalid but may be carried, so the type is a plain integer enum.
enum GLOB_ObjectType : int32_t {
    GLOB_TypeNull = 0,
    GLOB_TypeBoolean = 1,
    GLOB_TypeInteger = 2,
    GLOB_TypeReal = 3,
    GLOB_TypeName = 4,
    GLOB_TypeString = 5,
    GLOB_TypeArray = 6,
    GLOB_TypeDict = 7,
    GLOB_TypeStream = 8,
    GLOB_TypeMark = 9,
    GLOB_TypeReference = 10
};

// Name of a kind ("Null", "Boolean", ...); "Unknown" for a code outside the table.
const char* GLOB_GetTypeName(int32_t type);
// The same name as a wide text, kept for the life of the process.
const wchar_t* GLOB_GetTypeNameW(int32_t type);
