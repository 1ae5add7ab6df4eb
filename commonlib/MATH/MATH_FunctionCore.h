#pragma once
// The abstract evaluable function: m inputs over a domain of m intervals, n outputs
// over a range of n intervals. The PDF function types derive their bodies from it.

#include "MATH/MATH_Interval.h"

#include <cstddef>
#include <cstdint>

class MATH_FunctionCore {
public:
    virtual ~MATH_FunctionCore();

    // The number of domain intervals.
    virtual int GetNumInputs() const;
    virtual MATH_IntervalArray GetDomain() const = 0;
    // The number of range intervals.
    virtual int GetNumOutputs() const;
    virtual MATH_IntervalArray GetRange() const = 0;
    // Each function type checks its own parameters.
    virtual void CheckParameters() const = 0;

    // count samples of interleaved 8-bit inputs (count x m bytes) to interleaved
    // 8-bit outputs (count x n bytes): byte 0 stands for the first bound of an
    // interval as stored and 255 for the second. One call of Evaluate for all
    // samples; outputs beyond their range are clamped to 0 and 255.
    virtual void EvaluateInterleavedBytes(const std::uint8_t* input, std::uint8_t* output, std::size_t count) const;
    // count points of interleaved doubles: count x m inputs, count x n outputs.
    virtual void Evaluate(const double* inputs, double* outputs, std::size_t count) const = 0;
    // Clamps the inputs into the domain (in the caller's array), evaluates and
    // clamps the outputs into the range.
    virtual void EvaluateClipped(double* inputs, double* outputs, std::size_t count) const;
    // As EvaluateInterleavedBytes for samples stored plane by plane: m input planes
    // and n output planes of count bytes each.
    virtual void EvaluateBytes(const std::uint8_t* input, std::uint8_t* output, std::size_t count) const;
};
