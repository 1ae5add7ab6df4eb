#pragma once
// CPDF_Function: the value handle of a PDF function (a tint transform, a
// shading or halftone function, a transfer curve) over a shared body derived
// from CPDF_FunctionCore. Reading a PDF object picks the body class by
// FunctionType: 0 sampled, 2 exponential interpolation, 3 stitching,
// 4 PostScript calculator, and 5 for an array of functions.
//
// Copies share the body; bodies share their parameter core (see
// CPDF_FunctionCore), so evaluations through copies must not overlap.
// Functions nested in arrays and stitching functions that lead back to an
// enclosing function are refused (1128008).

#include <iosfwd>

#include "CPDF/function/CPDF_FunctionCore.h"
#include "GLOB/GLOB_Object.h"
#include "MATH/MATH_Function.h"

class CPDF_SampledFunction;
class CPDF_ExpInterpFunction;
class CPDF_StitchingFunction;
class CPDF_PSFunction;
class CPDF_FunctionArray;

class CPDF_Function : public MATH_Function {
public:
    // The null function.
    CPDF_Function() = default;
    // Reads a function from a stream, dictionary or array; 1128008 for an
    // object that is no function.
    explicit CPDF_Function(const GLOB_Object& object);
    // Wraps a new copy of a body built in code (same object, shared
    // parameter core).
    explicit CPDF_Function(const CPDF_FunctionCore& body);

    // The type an object describes; 1128008 for any object that is none.
    static CPDF_FunctionType GetTypeOfObject(const GLOB_Object& object);

    bool IsNull() const { return GetCore() == nullptr; }
    // -1 for the null function.
    int GetFunctionType() const;
    // The body; null for the null function.
    CPDF_FunctionCore* GetCore() const;
    GLOB_Object GetObject() const;
    CPDF_FunctionCore::IntervalSetPtr GetDomainSet() const;
    CPDF_FunctionCore::IntervalSetPtr GetRangeSet() const;

    // Copies of the body under its own class; valid only for the matching type.
    CPDF_SampledFunction GetSampledFunction() const;
    CPDF_ExpInterpFunction GetExpInterpFunction() const;
    CPDF_StitchingFunction GetStitchingFunction() const;
    CPDF_PSFunction GetPSFunction() const;
    CPDF_FunctionArray GetFunctionArray() const;

    // Same type and equal parameters (not the identity of the objects).
    bool operator==(const CPDF_Function& other) const;
    bool operator!=(const CPDF_Function& other) const { return !(*this == other); }

    std::ostream& Dump(std::ostream& out) const;

private:
    void Read(const GLOB_Object& object);
};

std::ostream& operator<<(std::ostream& out, const CPDF_Function& function);
