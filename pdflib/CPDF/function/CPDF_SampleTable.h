#pragma once
// CPDF_SampleTable: the grid of samples behind a sampled (type 0) function:
// Size, BitsPerSample, Order, Encode and Decode, Domain and Range, and the
// packed samples in the layout of a FunctionType 0 stream (first input
// fastest, one sample per output at each grid point, samples packed back to
// back, most significant bit first).
//
// Evaluation is multilinear (Order 3 included) and allocates nothing: its
// scratch is allocated when the table is set up, so a table must not be
// evaluated by two callers at once. An input of Size 1 stays on its one
// sample. Tables of more than 31 inputs, and tables whose data or corner
// buffer would pass a fixed cap, are refused (1128008).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_FunctionCore.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "FILT/FILT_FromPackedIntConverter.h"
#include "FILT/FILT_ToPackedIntConverter.h"

class GLOB_Doc;
class GLOB_StreamData;
class MATH_Function;

class CPDF_SampleTable {
public:
    using IntervalSetPtr = CPDF_FunctionCore::IntervalSetPtr;

    static constexpr int32_t kMaxInputs = 31;
    // The largest sample data, and the largest corner buffer (2^inputs
    // doubles), a table may have.
    static constexpr uint64_t kMaxDataBytes = uint64_t{64} << 20;
    static constexpr uint64_t kMaxCorners = uint64_t{1} << 20;

    // Size [2], 8 bits, Domain and Range [0 1], samples 0 and 255.
    CPDF_SampleTable();
    // Reads the samples from (decoded) stream data; a short stream leaves the
    // rest 0.
    CPDF_SampleTable(const GLOB_StreamData& data, const std::vector<int32_t>& size, uint32_t bitsPerSample,
                     const CPDF_IntervalSet& domain, const CPDF_IntervalSet& range);
    // Copies the data size in bytes from the pointer.
    CPDF_SampleTable(const uint8_t* bytes, const std::vector<int32_t>& size, uint32_t bitsPerSample,
                     const CPDF_IntervalSet& domain, const CPDF_IntervalSet& range);
    // Samples the function on the grid, chunkSize doubles at a time (0 for
    // 6144).
    CPDF_SampleTable(const MATH_Function& function, const std::vector<int32_t>& size, uint32_t bitsPerSample,
                     std::size_t chunkSize);
    // The tint transform that mixes colorant colours: one input per colour,
    // Size 2 each, the corners the colours overprinted.
    CPDF_SampleTable(const std::vector<CPDF_Color>& colors, uint32_t bitsPerSample);
    ~CPDF_SampleTable();
    CPDF_SampleTable(const CPDF_SampleTable&) = delete;
    CPDF_SampleTable& operator=(const CPDF_SampleTable&) = delete;

    int32_t GetSize(int32_t input) const { return m_Size[static_cast<std::size_t>(input)]; }
    const std::vector<int32_t>& GetSizes() const { return m_Size; }
    int32_t GetBitsPerSample() const { return static_cast<int32_t>(m_Bits); }
    int32_t GetOrder() const { return m_Order; }
    void SetOrder(int32_t order) { m_Order = order; }
    int32_t GetNumInputs() const { return static_cast<int32_t>(m_Inputs); }
    int32_t GetNumOutputs() const { return static_cast<int32_t>(m_Outputs); }

    CPDF_DecodeArray GetEncode() const { return m_Encode; }
    void SetEncode(const CPDF_DecodeArray& encode);
    bool HasEncode() const { return m_HasEncode; }
    void ResetEncode();
    CPDF_DecodeArray GetDecode() const { return m_Decode; }
    void SetDecode(const CPDF_DecodeArray& decode);
    bool HasDecode() const { return m_HasDecode; }
    void ResetDecode();

    IntervalSetPtr GetDomain() const { return m_Domain; }
    IntervalSetPtr GetRange() const { return m_Range; }
    // The new set has as many intervals as the old one; a default Encode
    // (Decode) follows it.
    void SetDomain(const IntervalSetPtr& domain);
    void SetRange(const IntervalSetPtr& range);

    uint32_t GetNumGridPoints() const { return static_cast<uint32_t>(m_GridPoints); }
    uint32_t GetNumSamples() const { return static_cast<uint32_t>(m_GridPoints * m_Outputs); }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(m_Data.size()); }
    const uint8_t* GetData() const { return m_Data.data(); }

    // A new independent table with the same data and parameters.
    CPDF_SampleTable* Clone() const;
    // The table as a FunctionType 0 stream in doc.
    GLOB_Object MakeStreamObject(const GLOB_Doc& doc) const;

    // count points: the inputs are encoded in place, then interpolated.
    void Evaluate(double* inputs, double* outputs, std::size_t count) const;

    // Decoded values, one per output, of one grid point.
    void GetSample(uint32_t point, double* values) const;
    void GetSample(int32_t i0, int32_t i1, double* values) const;
    void GetSample(const int32_t* indices, double* values) const;
    void SetSample(uint32_t point, const double* values);
    void SetSample(int32_t i0, int32_t i1, const double* values);
    void SetSample(const int32_t* indices, const double* values);
    // The packed integer of sample number s (point * outputs + output).
    uint32_t GetRawSample(uint32_t sample) const;
    uint32_t GetLinearIndex(const int32_t* indices) const;
    void GetIndices(uint32_t point, int32_t* indices) const;

private:
    void SetUp(const std::vector<int32_t>& size, uint32_t bitsPerSample, const IntervalSetPtr& domain,
               const IntervalSetPtr& range);
    void ReadData(const GLOB_StreamData& data);

    std::vector<int32_t> m_Size;
    uint32_t m_Bits = 8;
    int32_t m_Order = 1;
    CPDF_DecodeArray m_Decode;
    CPDF_DecodeArray m_Encode;
    IntervalSetPtr m_Domain;
    IntervalSetPtr m_Range;
    uint32_t m_Outputs = 0;
    uint32_t m_Inputs = 0;
    uint64_t m_GridPoints = 0;
    std::vector<uint8_t> m_Data;
    bool m_HasEncode = false;
    bool m_HasDecode = false;
    // Evaluation scratch, allocated at set-up.
    mutable std::unique_ptr<double[]> m_Corners;
    mutable std::unique_ptr<uint64_t[]> m_CornerOffsets;
    mutable double m_Fraction[kMaxInputs] = {};
    mutable int32_t m_Index[kMaxInputs] = {};
    mutable std::unique_ptr<uint32_t[]> m_Encoded;
    FILT_FromPackedIntConverter m_Unpack{8};
    FILT_ToPackedIntConverter m_Pack{8};
};
