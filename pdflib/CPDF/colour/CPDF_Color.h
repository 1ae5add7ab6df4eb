#pragma once
// CPDF_Color: a colour value, the component values of one colour in the
// order of its colour space. A handle over a counted body that is copied
// before a change while it is shared: copying a colour costs one pointer and
// one count, and the components lie contiguous as doubles.
//
// A colour has at most 65535 components; a larger count is refused with
// 1128002, never cut. Indexes are the caller's to keep below the count.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"
#include "MATH/MATH_Vector3.h"

class GLOB_Doc;
class iCPDF_ColorCore;

class CPDF_Color {
public:
    static constexpr int32_t kMaxComponents = 65535;

    // count components, all 0.
    explicit CPDF_Color(int32_t count = 0);
    CPDF_Color(const double* components, int32_t count);
    explicit CPDF_Color(const std::vector<double>& components);
    // Three components x, y, z (CIE XYZ triples).
    explicit CPDF_Color(const MATH_Vector3& xyz);
    // Reads an array of numbers; throws 1128002 with the check's messages otherwise.
    explicit CPDF_Color(const GLOB_Object& array);
    CPDF_Color(const CPDF_Color& other);
    CPDF_Color& operator=(const CPDF_Color& other);
    ~CPDF_Color();

    int32_t GetNumComponents() const;
    double GetComponent(int32_t index) const;
    // Valid until the value is changed or destroyed.
    const double* GetComponents() const;

    void SetComponent(int32_t index, double value);
    // Sets the count and makes every component 0, also for the same count.
    void SetNumComponents(int32_t count);
    void SetComponents(const double* components, int32_t count);
    // Copies as many values as the current count.
    void SetComponents(const double* components);
    void SetComponents(const std::vector<double>& components);
    void SetComponents(const MATH_Vector3& xyz);
    // Every component becomes 0; the count stays.
    void Clear();

    // Equal within 1/65535 per component, with the same count.
    bool operator==(const CPDF_Color& other) const;
    bool IsEqual(const CPDF_Color& other, double tolerance) const;

    // Component-wise; the second operand has at least the first one's count.
    friend CPDF_Color operator+(const CPDF_Color& a, const CPDF_Color& b);
    friend CPDF_Color operator-(const CPDF_Color& a, const CPDF_Color& b);
    friend CPDF_Color operator*(double scale, const CPDF_Color& c);

    // True for a non-empty array of at most 65535 numbers; the reasons
    // otherwise go to the report.
    static bool IsValid(const GLOB_Object& object, std::string* report);

    // A new direct array of reals in doc, or in the default in-memory document.
    GLOB_Object MakeArrayObject(const GLOB_Doc* doc) const;
    // "Color: " and every component followed by a blank.
    std::ostream& Dump(std::ostream& out) const;
    // The components with three decimals, separated by ", ".
    std::wstring ToWideString() const;

private:
    void Release();
    void Detach();

    iCPDF_ColorCore* m_Core;
};
