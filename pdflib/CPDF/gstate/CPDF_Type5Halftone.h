#pragma once
// CPDF_Type5Halftone: one halftone per colorant plus a Default. The body
// keeps the colorant names in the order they were read (the object layer's
// key order) or added. Reading the halftone, and setting its Default or a
// colorant, gives each component halftone TransferFunction /Identity when it
// has none: a lasting change to the document.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "CPDF/gstate/CPDF_Halftone.h"
#include "CPDF/gstate/CPDF_HalftoneCore.h"
#include "GLOB/GLOB_Doc.h"

class CPDF_Type5Halftone : public CPDF_HalftoneCore {
public:
    // Reads the colorants, then takes the object.
    explicit CPDF_Type5Halftone(const GLOB_Object& object);
    // A new indirect halftone dictionary in doc; colorants are added in name order.
    CPDF_Type5Halftone(const GLOB_Doc& doc, const CPDF_Halftone& defaultHalftone, const std::string& halftoneName,
                       const std::map<std::string, CPDF_Halftone>& colorants);

    std::ostream& Dump(std::ostream& out) const override;
    // ValidateObject, and at least one colorant in this body's list.
    bool Validate(const GLOB_Object& object, std::string* report) const override;

    void GetColorantNames(std::vector<std::string>& names) const { names = m_Colorants; }
    const std::vector<std::string>& GetColorantNames() const { return m_Colorants; }
    CPDF_Halftone GetDefault() const;
    // Type 0 when the colorant has no entry.
    CPDF_Halftone GetColorantHalftone(const std::string& name) const;

    void SetHalftoneName(const std::string& name) const;
    void SetDefault(const CPDF_Halftone& halftone) const;
    void SetDefault(const GLOB_Object& halftone) const;
    void SetColorantHalftone(const std::string& name, const CPDF_Halftone& halftone);
    void SetColorantHalftone(const std::string& name, const GLOB_Object& halftone);
    void RemoveColorantHalftone(const std::string& name);
    void RemoveAllColorantHalftones();
    // Reads the colorants of the body's own object again, appending them.
    void ReadColorants();

    static bool ValidateObject(const GLOB_Object& object, std::string* report);
    static bool IsValidComponentHalftone(const CPDF_Halftone& halftone, std::string* report);
    static GLOB_Object GetTransferFunctionOf(const GLOB_Object& halftone);
    // The TransferFunction of a type 1 halftone; the null object otherwise.
    static GLOB_Object GetComponentTransferFunction(const CPDF_Halftone& halftone);

private:
    void ReadColorants(const GLOB_Object& object);
    static void EnsureTransferFunction(const GLOB_Object& halftone);

    std::vector<std::string> m_Colorants;
};
