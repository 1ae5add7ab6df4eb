#pragma once
// CPDF_ColorSpaceCore: the polymorphic body of a colour space, the base of the
// eleven family classes that a CPDF_ColorSpace holds in place. It keeps the
// family's PDF object (the name or array it was read from, or the one its
// default constructor made) and defines the questions every family answers:
// components, initial colour, base space, named colorants, dump, check and the
// conversion of its colours into colorant tints.
//
// Callers ask CanConvertToColorants before GetConversionColorants and
// ConvertToColorants; the base forms of those two raise 1128004. Tints are
// never clamped.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "GLOB/GLOB_Object.h"

class CPDF_ColorSpace;
class GLOB_Doc;

class CPDF_ColorSpaceCore {
public:
    virtual ~CPDF_ColorSpaceCore();

    virtual int32_t GetNumComponents() const = 0;
    virtual CPDF_Color GetInitialColor() const = 0;
    // Whether the family is built over another space; the space is stored
    // through base when that is not null. The base form answers false.
    virtual bool HasBaseColorSpace(CPDF_ColorSpace* base) const;
    // Whether the space paints colorants by name; the names replace the
    // vector's content when it is not null. The base form asks the base space.
    virtual bool AppendColorantNames(std::vector<std::string>* names) const;
    virtual std::string GetFamilyName() const = 0;
    virtual std::ostream& Dump(std::ostream& out) const = 0;
    virtual bool CanConvertToColorants() const;
    virtual std::vector<std::string> GetConversionColorants() const;
    // One tint per conversion colorant, in the same order.
    virtual CPDF_Color ConvertToColorants(const CPDF_Color& color) const;
    // The family's check of the given object (not of this core's own).
    virtual bool IsValidObject(const GLOB_Object& object, std::string* report) const = 0;

    const GLOB_Object& GetObject() const { return m_Object; }
    void SetObject(const GLOB_Object& object) { m_Object = object; }
    std::vector<std::string> GetColorantNames() const;
    // The base space, or the null colour space.
    CPDF_ColorSpace GetBaseColorSpace() const;
    // Without a document the object itself; with one, the object when it is
    // an indirect object of that document, otherwise a copy made in it.
    GLOB_Object MakeObject(const GLOB_Doc* doc) const;

    // Three non-negative components.
    static bool IsValidXYZ(const CPDF_Color& color, std::string* report);
    // A valid XYZ triple whose Y is exactly 1.
    static bool IsValidWhitePoint(const CPDF_Color& color, std::string* report);

protected:
    CPDF_ColorSpaceCore() = default;
    CPDF_ColorSpaceCore(const CPDF_ColorSpaceCore&) = default;
    CPDF_ColorSpaceCore& operator=(const CPDF_ColorSpaceCore&) = default;

    // Raises 1128004 "No color conversion available".
    [[noreturn]] static void ThrowNoConversion();

private:
    GLOB_Object m_Object;
};
