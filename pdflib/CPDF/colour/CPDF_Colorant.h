#pragma once
// CPDF_Colorant: the names of inks and device colour components. Ten names are
// special and carry fixed codes (CPDF_SpecialColorant); every other name is a
// named ink (a spot colour). Names match whole and case-sensitive.

#include <string>

enum CPDF_SpecialColorant : unsigned {
    CPDF_SC_Cyan = 0,
    CPDF_SC_Magenta = 1,
    CPDF_SC_Yellow = 2,
    CPDF_SC_Black = 3,
    CPDF_SC_Gray = 4,
    CPDF_SC_Red = 5,
    CPDF_SC_Green = 6,
    CPDF_SC_Blue = 7,
    CPDF_SC_All = 8,
    CPDF_SC_None = 9
};

class CPDF_Colorant {
public:
    // The name of a code 0 to 9; any other code is logged as FATAL, which
    // throws GLIB_FatalException.
    static std::string GetSpecialColorantName(unsigned code);
    // Cyan, Magenta, Yellow, Black, Gray, Red, Green or Blue.
    static bool IsDeviceColorantName(const std::string& name);
    static bool IsAllOrNone(const std::string& name);
    // For Cyan, Magenta, Yellow and Black: true and the code; otherwise false
    // with the code left alone.
    static bool GetProcessColorantType(const std::string& name, unsigned& code);
    static bool IsProcessColorant(const std::string& name);
};
