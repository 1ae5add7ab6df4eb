#pragma once
// CPDF_DecodeArray: (low, high) pairs that map unsigned samples of a bit depth
// onto number ranges and back: the Decode arrays of images and the Encode and
// Decode arrays of sample tables. Written as a flat PDF array
// [low0 high0 low1 high1 ...].
//
// A plain value; copying copies the pairs. Points of n components lie one
// after another (element p * n + i), component i using pair i. Bit depths are
// 1 to 32; any other depth throws 1128006.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_DecodeArray {
public:
    // One pair [0 1].
    CPDF_DecodeArray();
    // count pairs, each [0 1].
    explicit CPDF_DecodeArray(int32_t count);
    // count pairs from 2 * count doubles (low, high, low, high ...).
    CPDF_DecodeArray(const double* values, int32_t count);
    // Reads a flat array of numbers of even length; throws 1128006 with the
    // check's messages otherwise.
    explicit CPDF_DecodeArray(const GLOB_Object& array);

    static bool IsValid(const GLOB_Object& object, std::string* report);

    int32_t GetNumPairs() const { return static_cast<int32_t>(m_Low.size()); }
    double GetLow(int32_t index) const { return m_Low[static_cast<size_t>(index)]; }
    double GetHigh(int32_t index) const { return m_High[static_cast<size_t>(index)]; }
    // Every pair, old ones included, becomes [0 1].
    void SetNumPairs(int32_t count);
    void SetPairs(const double* values, int32_t count);

    // Same number of pairs, every end within 1/65535.
    bool operator==(const CPDF_DecodeArray& other) const;

    GLOB_Object MakeArrayObject(const GLOB_Doc* doc) const;
    std::ostream& Dump(std::ostream& out) const;

    // The largest sample of a bit depth, 2^bits - 1; throws 1128006 outside 1 to 32.
    static uint32_t SampleMax(int32_t bits);

    // Samples to values: low + (high - low) * sample / (2^bits - 1).
    void DecodeSamples(const uint32_t* samples, double* values, int32_t bits, int32_t count) const;
    void DecodeByteSamples(const uint8_t* samples, double* values, int32_t bits, int32_t count) const;
    void DecodeSample(const uint32_t* samples, double* values, int32_t bits) const;
    void DecodeByteSample(const uint8_t* samples, double* values, int32_t bits) const;
    // Values to samples, rounded to the nearest step and clamped to 0 and
    // 2^bits - 1 (NaN gives 0); the byte form keeps the low eight bits.
    void EncodeSamples(const double* values, uint32_t* samples, int32_t bits, int32_t count) const;
    void EncodeByteSamples(const double* values, uint8_t* samples, int32_t bits, int32_t count) const;

private:
    std::vector<double> m_Low;
    std::vector<double> m_High;
};
