#pragma once
// CPDF_Color: a colour value, the component values of one colour in the
// order of its colour space. A handle over a counted body that is copied
// before a change while it is shared.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

class iCPDF_ColorCore;

class CPDF_Color {
public:
    explicit CPDF_Color(int32_t count = 0);
    CPDF_Color(const double* components, int32_t count);
    // Reads an array of numbers; throws 1128002 with the check's messages otherwise.
    explicit CPDF_Color(const GLOB_Object& array);
    CPDF_Color(const CPDF_Color& other);
    CPDF_Color& operator=(const CPDF_Color& other);
    ~CPDF_Color();

    int32_t GetNumComponents() const;
    double GetComponent(int32_t index) const;
    void SetComponent(int32_t index, double value);

    // Equal within 1/65535 per component, with the same count.
    bool operator==(const CPDF_Color& other) const;

    // True for a non-empty array of numbers; the reasons otherwise go to the report.
    static bool IsValid(const GLOB_Object& object, std::string* report);

private:
    void Release();
    void Detach();

    iCPDF_ColorCore* m_Core;
};
