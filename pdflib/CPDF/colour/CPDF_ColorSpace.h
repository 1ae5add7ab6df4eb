#pragma once
// CPDF_ColorSpace: the value the whole system passes around for a PDF colour
// space. It holds one family object (a CPDF_ColorSpaceCore of one of the
// eleven families) in place, in a variant: building, copying and destroying a
// colour space allocate nothing beyond the family object's PDF object handle.
// A handle is null (family -1) or holds exactly one family object; every
// construction and assignment that fails leaves it null.
//
// The queries that reach the core raise 1128003 on a null handle;
// GetFamily, GetFamilyName, Dump, MakeObject and IsEqual answer for it.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "CPDF/colour/CPDF_CalGrayColorSpace.h"
#include "CPDF/colour/CPDF_CalRGBColorSpace.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_ColorSpaceType.h"
#include "CPDF/colour/CPDF_DeviceCMYKColorSpace.h"
#include "CPDF/colour/CPDF_DeviceGrayColorSpace.h"
#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/colour/CPDF_DeviceRGBColorSpace.h"
#include "CPDF/colour/CPDF_ICCBasedColorSpace.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/colour/CPDF_LabColorSpace.h"
#include "CPDF/colour/CPDF_PatternColorSpace.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_ColorSpace {
public:
    // The null colour space.
    CPDF_ColorSpace() = default;
    // Reads the family of the object and keeps the object, unchecked; an
    // object that names no family raises 1128003 "Unknown ColorSpace: ".
    explicit CPDF_ColorSpace(const GLOB_Object& object);
    // A copy of a family object.
    explicit CPDF_ColorSpace(const CPDF_ColorSpaceCore& core);
    CPDF_ColorSpace(const CPDF_ColorSpace& other);
    CPDF_ColorSpace& operator=(const CPDF_ColorSpace& other);
    virtual ~CPDF_ColorSpace();

    // Destroys the held family object; the handle becomes null.
    void Reset();

    CPDF_ColorSpaceType GetFamily() const;
    bool IsNull() const { return GetFamily() == CPDF_CST_Null; }
    // The family object; raises 1128003 on a null handle.
    CPDF_ColorSpaceCore* GetCore();
    const CPDF_ColorSpaceCore* GetCore() const;

    // Copies of the held family object; std::bad_cast for another family.
    CPDF_DeviceCMYKColorSpace GetDeviceCMYKColorSpace() const;
    CPDF_DeviceGrayColorSpace GetDeviceGrayColorSpace() const;
    CPDF_DeviceRGBColorSpace GetDeviceRGBColorSpace() const;
    CPDF_SeparationColorSpace GetSeparationColorSpace() const;
    CPDF_DeviceNColorSpace GetDeviceNColorSpace() const;
    CPDF_ICCBasedColorSpace GetICCBasedColorSpace() const;
    CPDF_IndexedColorSpace GetIndexedColorSpace() const;
    CPDF_CalGrayColorSpace GetCalGrayColorSpace() const;
    CPDF_CalRGBColorSpace GetCalRGBColorSpace() const;
    CPDF_LabColorSpace GetLabColorSpace() const;
    CPDF_PatternColorSpace GetPatternColorSpace() const;

    // "null" for the null handle.
    std::string GetFamilyName() const;
    CPDF_Color GetInitialColor() const;
    std::vector<std::string> GetConversionColorants() const;
    virtual CPDF_Color ConvertToColorants(const CPDF_Color& color) const;
    std::vector<std::string> GetColorantNames() const;
    // Position of the name among the colorant names, or -1.
    int32_t GetColorantIndex(const std::string& name) const;
    CPDF_ColorSpace GetBaseColorSpace() const;
    // The core's object for doc; for the null handle a new null object of
    // doc, or an empty handle without one.
    GLOB_Object MakeObject(const GLOB_Doc* doc) const;
    // Same family; the device families and null need nothing more, the
    // others compare their PDF objects deeply.
    bool IsEqual(const CPDF_ColorSpace& other) const;
    std::ostream& Dump(std::ostream& out) const;

    // The PDF name of a family code 0 to 10, "null" for -1; any other code is
    // logged as FATAL, which throws GLIB_FatalException.
    static std::string FamilyName(int32_t family);
    static std::string FamilyNameOrNull(int32_t family);
    // The code of a family name, -1 for any other text.
    static CPDF_ColorSpaceType FamilyFromName(const std::string& name);
    // The family of a name, or of an array's first element when it is a name.
    static CPDF_ColorSpaceType FamilyOfObject(const GLOB_Object& object);
    // The family's own check, on the caller's report string;
    // "Invalid color space name" for an object that names no family.
    static bool IsValid(const GLOB_Object& object, std::string* report);

    static CPDF_ColorSpace MakeDeviceGray();
    static CPDF_ColorSpace MakeDeviceRGB();
    static CPDF_ColorSpace MakeDeviceCMYK();
    // Pattern without an underlying space.
    static CPDF_ColorSpace MakePatternSpace();

private:
    // Alternative index = family code + 1; the first one is the null space.
    using Families = std::variant<std::monostate, CPDF_DeviceCMYKColorSpace, CPDF_DeviceGrayColorSpace,
                                  CPDF_DeviceRGBColorSpace, CPDF_SeparationColorSpace, CPDF_DeviceNColorSpace,
                                  CPDF_ICCBasedColorSpace, CPDF_IndexedColorSpace, CPDF_CalGrayColorSpace,
                                  CPDF_CalRGBColorSpace, CPDF_LabColorSpace, CPDF_PatternColorSpace>;

    void ConstructFromObject(CPDF_ColorSpaceType family, const GLOB_Object& object);
    void ConstructFromCore(CPDF_ColorSpaceType family, const CPDF_ColorSpaceCore& core);
    template <class Family>
    Family TypedCopy() const;

    Families m_Core;
};
