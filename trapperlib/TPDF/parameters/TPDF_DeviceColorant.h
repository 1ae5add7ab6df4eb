#pragma once
// TPDF_DeviceColorant: one ink of the press, as the trapping details keep
// it: its name ("CN"), colorant type ("CT", TPDF_ColorantType by name), its
// neutral density ("ND", 0 to 10) and its recipe, the tints ("VAXO_Recipe")
// in a recipe colour space ("Alternate") that show how the ink looks.
// A handle on the dictionary: copies share it, getters read it on every
// call (with the defaults below for absent keys), setters write at once.

#include <iosfwd>
#include <string>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class TPDF_DeviceColorant {
public:
    // A new indirect dictionary in doc, or a direct one in the default
    // in-memory document: Black, density 1.7, Normal, DeviceCMYK (0 0 0 1).
    explicit TPDF_DeviceColorant(const GLOB_Doc* doc = nullptr);
    // A new direct dictionary with these values.
    TPDF_DeviceColorant(const std::string& name, double neutralDensity, int32_t colorantType,
                        const CPDF_ColorSpace& recipeSpace, const CPDF_Color& recipe, const GLOB_Doc* doc = nullptr);
    // Shares an existing dictionary.
    explicit TPDF_DeviceColorant(const GLOB_Object& dict);

    const GLOB_Object& GetObject() const { return m_Dict; }

    // Empty when absent.
    std::string GetName() const;
    void SetName(const std::string& name);
    // 0 when absent.
    double GetNeutralDensity() const;
    void SetNeutralDensity(double density);
    // Normal when absent; an unknown name is logged as a warning and read as Normal.
    int32_t GetColorantType() const;
    // A code outside the table writes an empty name.
    void SetColorantType(int32_t type);
    CPDF_ColorSpace GetColorSpace() const;
    // The recipe tints; no components when absent.
    CPDF_Color GetRecipe() const;
    // The recipe as process colour (default black generation and undercolour removal).
    CPDF_Color GetDeviceColor() const;
    // The recipe space (made in the colorant's document) and its tints as reals.
    void SetColorSpace(const CPDF_ColorSpace& space, const CPDF_Color& recipe);

    std::ostream& Dump(std::ostream& out) const;

    // True when the object is a usable device colorant dictionary; the
    // findings otherwise go to the report, one per line. Never throws for
    // content problems.
    static bool Validate(const GLOB_Object& object, std::string* report);

private:
    GLOB_Object m_Dict;
};

std::ostream& operator<<(std::ostream& out, const TPDF_DeviceColorant& colorant);
