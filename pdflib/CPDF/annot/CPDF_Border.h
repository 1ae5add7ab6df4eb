#pragma once
// CPDF_Border: a view of a border style dictionary ("Type" "Border"), as
// square, circle and line annotations carry under "BS".

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

// Style numbers of CPDF_Border::SetStyle and their "S" names.
enum CPDF_BorderStyle : uint32_t {
    CPDF_BorderSolid = 0,      // "S"
    CPDF_BorderDashed = 1,     // "D"
    CPDF_BorderBeveled = 2,    // "B"
    CPDF_BorderInset = 3,      // "I"
    CPDF_BorderUnderline = 4   // "U"
};

class CPDF_Border {
public:
    // A view on a valid border style; throws "Invalid border object" otherwise.
    explicit CPDF_Border(const GLOB_Object& object);
    // A new indirect border style in the document holding only "Type".
    explicit CPDF_Border(GLOB_Doc& doc);

    GLOB_Object GetStyle() const;
    GLOB_Object GetDash() const;
    // "W" as a number; 1, the PDF default width, when absent.
    double GetWidth() const;

    void SetStyleName(const std::string& name) const;
    // Throws "Invalid border subtype" above 4, leaving "S" unchanged.
    void SetStyle(uint32_t style) const;
    void SetDash(const GLOB_Object& dash) const;
    void SetWidth(int32_t width) const;
    void SetWidth(double width) const;

    const GLOB_Object& GetDict() const { return m_Dict; }

private:
    GLOB_Object m_Dict;
};

inline GLOB_Object GLOB_GetObjectMember0(const CPDF_Border& border) { return border.GetDict(); }

// "Type" "Border" and a style "S", "B", "I" or "U", or "D" with an own dash array.
bool CPDF_IsBorderStyleDict(const GLOB_Object& object);
