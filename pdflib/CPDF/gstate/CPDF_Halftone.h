#pragma once
// CPDF_Halftone: a counted value handle over a halftone body. The type is
// the HalftoneType entry: 0 (CPDF_HT_Null, no body), 1 (frequency, angle
// and spot function), 5 (one halftone per colorant plus a Default), and any
// other value (threshold-array types 6, 10 and 16), held opaque.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "CPDF/gstate/CPDF_HalftoneCore.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_Type1Halftone;
class CPDF_Type5Halftone;

enum CPDF_HalftoneType : int32_t { CPDF_HT_Null = 0 };

class CPDF_Halftone {
public:
    CPDF_Halftone() = default;
    explicit CPDF_Halftone(const GLOB_Object& object);
    explicit CPDF_Halftone(const CPDF_HalftoneCore& core);
    CPDF_Halftone(const CPDF_Halftone& other) = default;
    CPDF_Halftone& operator=(const CPDF_Halftone& other) = default;
    virtual ~CPDF_Halftone();

    int32_t GetHalftoneType() const { return m_Type; }
    bool IsNull() const { return m_Type == CPDF_HT_Null; }
    GLOB_Object GetObject() const;
    bool IsEqual(const CPDF_Halftone& other) const;
    // Second views of the body; only for a handle of the matching type.
    CPDF_Type1Halftone AsType1Halftone() const;
    CPDF_Type5Halftone AsType5Halftone() const;
    std::ostream& Dump(std::ostream& out) const;

    // 0 for an empty handle, an object that is no dictionary or stream, or
    // one whose HalftoneType is absent or no integer.
    static int32_t ReadHalftoneType(const GLOB_Object& object);
    // The body for the object's type (none for type 0); the type goes to *type.
    static CPDF_HalftoneCore* CreateCore(const GLOB_Object& object, int32_t* type);
    static bool IsValidObject(const GLOB_Object& object, std::string* report);

protected:
    TMPL_ReferenceCountPointer<CPDF_HalftoneCore> m_Core;
    int32_t m_Type = CPDF_HT_Null;
};
