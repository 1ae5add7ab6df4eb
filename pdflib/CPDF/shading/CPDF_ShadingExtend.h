#pragma once
// CPDF_ShadingExtend: the Extend entry of an axial or radial shading, whether
// the shading goes on before its start (index 0) and beyond its end (index 1).

#include <string>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_ShadingExtend {
public:
    CPDF_ShadingExtend() = default;
    CPDF_ShadingExtend(bool before, bool beyond) : m_Extend{before, beyond} {}
    // Checks the object first; throws 1128012 with the check's text.
    explicit CPDF_ShadingExtend(const GLOB_Object& object);

    bool operator[](int index) const { return m_Extend[index != 0]; }
    bool& operator[](int index) { return m_Extend[index != 0]; }
    bool operator==(const CPDF_ShadingExtend& other) const = default;

    // A direct array of two booleans in the document.
    GLOB_Object MakeObject(const GLOB_Doc& doc) const;

    // An array of exactly two booleans.
    static bool Check(const GLOB_Object& object, std::string* messages);

private:
    bool m_Extend[2] = {false, false};
};
