#pragma once
// CPDF_SampledFunction: the body of a type 0 (sampled) function. It reads and
// checks the stream's dictionary, keeps the grid in a CPDF_SampleTable owned
// by the shared parameter core, and leaves evaluation to the table. Order 3
// is read and written but evaluated multilinearly like Order 1.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_FunctionCore.h"
#include "CPDF/function/CPDF_SampleTable.h"

class GLOB_Doc;
class GLOB_StreamData;

class CPDF_SampledFunction : public CPDF_FunctionCore {
public:
    class Core : public CPDF_FunctionCore::SubCore {
    public:
        // Default sets and the default table.
        Core();
        ~Core() override;
        CPDF_SampleTable& GetSampleTable() const { return *m_Table; }

        std::unique_ptr<CPDF_SampleTable> m_Table;
    };

    // The default table written as a stream in the default document.
    CPDF_SampledFunction();
    // A table from stream data with these entries, written as a stream in
    // doc; nothing is checked.
    CPDF_SampledFunction(const GLOB_Doc& doc, const GLOB_StreamData& data, std::vector<int32_t> size,
                         unsigned bitsPerSample, const CPDF_IntervalSet& domain, const CPDF_IntervalSet& range);
    // Reads a FunctionType 0 stream; 1128008 with every problem found.
    explicit CPDF_SampledFunction(const GLOB_Object& object);
    // Writes the table as a stream in the default document and reads it back.
    explicit CPDF_SampledFunction(const CPDF_SampleTable& table);
    CPDF_SampledFunction(const CPDF_SampledFunction& other) = default;

    void ReadFromObject(const GLOB_Object& object);

    bool operator==(const CPDF_SampledFunction& other) const;

    int GetSize(int input) const { return Table().GetSize(input); }
    int GetBitsPerSample() const { return Table().GetBitsPerSample(); }
    int GetOrder() const { return Table().GetOrder(); }
    void SetOrder(int order);
    CPDF_DecodeArray GetEncode() const { return Table().GetEncode(); }
    CPDF_DecodeArray GetDecode() const { return Table().GetDecode(); }
    void SetEncode(const CPDF_DecodeArray& encode);
    void SetDecode(const CPDF_DecodeArray& decode);
    bool HasEncode() const { return Table().HasEncode(); }
    bool HasDecode() const { return Table().HasDecode(); }
    void RemoveEncode();
    void RemoveDecode();
    // A new table owned by the caller.
    CPDF_SampleTable* CloneSampleTable() const { return Table().Clone(); }

    bool IsIdentity() const override { return false; }
    std::string GetTypeName() const override { return "Sampled"; }
    std::ostream& Dump(std::ostream& out) const override;
    void SetDomain(const IntervalSetPtr& domain) override;
    void SetRange(const IntervalSetPtr& range) override;
    void EvaluateCore(double* inputs, double* outputs, std::size_t count) const override;
    const SubCore* GetBodyConst() const override { return m_SubCore.get(); }
    SubCore* GetBody() override { return m_SubCore.get(); }

private:
    Core& SampledCore() const { return static_cast<Core&>(*m_SubCore); }
    CPDF_SampleTable& Table() const { return *SampledCore().m_Table; }
};
