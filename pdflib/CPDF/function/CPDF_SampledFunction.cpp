#include "CPDF/function/CPDF_SampledFunction.h"

#include <cstring>
#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/stream/GLOB_StreamData.h"

CPDF_SampledFunction::Core::Core() : m_Table(GLIB_NEW CPDF_SampleTable()) {}

CPDF_SampledFunction::Core::~Core() = default;

CPDF_SampledFunction::CPDF_SampledFunction()
{
    Core* core = GLIB_NEW Core();
    m_SubCore = SubCorePtr(core);
    m_Object = core->m_Table->MakeStreamObject(GLOB_GetDefaultDoc());
}

CPDF_SampledFunction::CPDF_SampledFunction(const GLOB_Doc& doc, const GLOB_StreamData& data, std::vector<int32_t> size,
                                           unsigned bitsPerSample, const CPDF_IntervalSet& domain,
                                           const CPDF_IntervalSet& range)
{
    Core* core = GLIB_NEW Core();
    m_SubCore = SubCorePtr(core);
    core->m_Table.reset(GLIB_NEW CPDF_SampleTable(data, size, bitsPerSample, domain, range));
    core->m_Domain = core->m_Table->GetDomain();
    core->m_Range = core->m_Table->GetRange();
    m_Object = core->m_Table->MakeStreamObject(doc);
}

CPDF_SampledFunction::CPDF_SampledFunction(const GLOB_Object& object)
{
    m_SubCore = SubCorePtr(GLIB_NEW Core());
    ReadFromObject(object);
}

CPDF_SampledFunction::CPDF_SampledFunction(const CPDF_SampleTable& table)
{
    m_SubCore = SubCorePtr(GLIB_NEW Core());
    ReadFromObject(table.MakeStreamObject(GLOB_GetDefaultDoc()));
}

void CPDF_SampledFunction::ReadFromObject(const GLOB_Object& object)
{
    Core& core = SampledCore();
    std::string messages;
    if (!CheckCommonEntries(object, CPDF_FT_Sampled, GLOB_TypeStream, false, *core.m_Domain, *core.m_Range,
                            &messages))
        throw CPDF_Exception(1128008, messages, "CPDF_SampledFunction", __LINE__);
    GLOB_Impl* impl = object.GetImpl();
    const int32_t d = core.m_Domain->GetNumIntervals();
    const int32_t r = core.m_Range->GetNumIntervals();
    std::vector<int32_t> size;
    int32_t bits = 0, order = 1;
    CPDF_DecodeArray decode, encode;
    bool hasDecode = false, hasEncode = false;
    {
        CPDF_ValidationReport report(&messages);
        // Size.
        const GLOB_Object sizeObject = object.Get(CPDF_PdfKeySize);
        if (sizeObject.GetType() == GLOB_TypeNull) {
            report.AddMessage("Sampled function is missing Size entry.");
        } else if (sizeObject.GetType() == GLOB_TypeArray) {
            const int32_t n = impl->ArrayLength(sizeObject);
            if (n != d) {
                report.AddMessage("Sampled function Size entry does not match Domain.  Size")
                    << "Size should be length " << d << ", found: " << n;
            } else {
                for (int32_t i = 0; i < n; ++i) {
                    const GLOB_Object entry = sizeObject.GetAt(i);
                    if (entry.GetType() != GLOB_TypeInteger) {
                        report.AddMessage("Sampled function Size array entries should be integers, found: ")
                            << GLOB_GetTypeName(entry.GetType());
                        break;
                    }
                    const int32_t value = impl->IntegerValue(entry);
                    if (value < 1) {
                        report.AddMessage("Sampled function Size entries should be positive, found: ") << value;
                        break;
                    }
                    size.push_back(value);
                }
            }
        } else if (d == 1) {
            if (sizeObject.GetType() != GLOB_TypeInteger) {
                report.AddMessage("Sampled function Size can be integer, found: ")
                    << GLOB_GetTypeName(sizeObject.GetType());
            } else {
                const int32_t value = impl->IntegerValue(sizeObject);
                if (value < 1)
                    report.AddMessage("Sampled function Size entries should be positive, found: ") << value;
                else
                    size.push_back(value);
            }
        } else {
            report.AddMessage("Sampled function Size entry should be type Array, found ")
                << GLOB_GetTypeName(sizeObject.GetType());
        }
        // BitsPerSample.
        const GLOB_Object bitsObject = object.Get(CPDF_PdfKeyBitsPerSample);
        if (bitsObject.GetType() == GLOB_TypeNull) {
            report.AddMessage("Sampled function missing BitsPerSample entry.");
        } else if (bitsObject.GetType() != GLOB_TypeInteger) {
            report.AddMessage("Sampled function BitsPerSample must be an Integer, found: ")
                << GLOB_GetTypeName(bitsObject.GetType());
        } else {
            bits = impl->IntegerValue(bitsObject);
            switch (bits) {
                case 1: case 2: case 4: case 8: case 12: case 16: case 24: case 32: break;
                default:
                    report.AddMessage("Sampled function BitsPerComponent must be one of 1, 2, 4, 8, 12, 16, 24, 23.  Found: ")
                        << bits;
            }
        }
        // Order.
        const GLOB_Object orderObject = object.Get(CPDF_PdfKeyOrder);
        if (orderObject.GetType() != GLOB_TypeNull) {
            if (orderObject.GetType() != GLOB_TypeInteger) {
                report.AddMessage("Sampled function Order entry must be an Integer, found: ")
                    << GLOB_GetTypeName(orderObject.GetType());
            } else {
                order = impl->IntegerValue(orderObject);
                if (order != 1 && order != 3)
                    report.AddMessage("Sampled function Order must be 1 or 3.  Found: ") << order;
            }
        }
        // Decode and Encode.
        auto readPairs = [&](const std::string& key, CPDF_DecodeArray& pairs, bool& present, const char* invalid,
                             const char* dimension, const char* against, int32_t expected) {
            const GLOB_Object array = object.Get(key);
            if (array.GetType() == GLOB_TypeNull)
                return;
            try {
                pairs = CPDF_DecodeArray(array);
            } catch (const GLIB_Exception& e) {
                if (e.GetCode() != 1128006)
                    throw;
                report.AddMessage(invalid) << e.GetNarrowMessage();
                return;
            }
            if (pairs.GetNumPairs() != expected) {
                report.AddMessage(dimension) << pairs.GetNumPairs() << against << expected;
                return;
            }
            present = true;
        };
        readPairs(CPDF_PdfKeyDecode, decode, hasDecode, "Sampled function has invalid Decode entry: ",
                  "Sampled function Decode dimension ", " does not match Range dimension ", r);
        readPairs(CPDF_PdfKeyEncode, encode, hasEncode, "Sampled function has invalid Encode entry: ",
                  "Sampled function Encode dimension ", " does not match Domain dimension ", d);
    }
    if (!messages.empty())
        throw CPDF_Exception(1128008, messages, "CPDF_SampledFunction", __LINE__);
    std::unique_ptr<CPDF_SampleTable> table(GLIB_NEW CPDF_SampleTable(object.GetStreamData(), size,
                                                                      static_cast<uint32_t>(bits), *core.m_Domain,
                                                                      *core.m_Range));
    table->SetOrder(order);
    if (hasDecode)
        table->SetDecode(decode);
    if (hasEncode)
        table->SetEncode(encode);
    core.m_Domain = table->GetDomain();
    core.m_Range = table->GetRange();
    core.m_Table = std::move(table);
    m_Object = object;
}

void CPDF_SampledFunction::SetOrder(int order)
{
    Table().SetOrder(order);
    m_Object.PutInteger(CPDF_PdfKeyOrder, order);
}

void CPDF_SampledFunction::SetEncode(const CPDF_DecodeArray& encode)
{
    Table().SetEncode(encode);
    const GLOB_Doc doc = m_Object.GetDoc();
    m_Object.PutCopied(CPDF_PdfKeyEncode, encode.MakeArrayObject(&doc));
}

void CPDF_SampledFunction::SetDecode(const CPDF_DecodeArray& decode)
{
    Table().SetDecode(decode);
    const GLOB_Doc doc = m_Object.GetDoc();
    m_Object.PutCopied(CPDF_PdfKeyDecode, decode.MakeArrayObject(&doc));
}

void CPDF_SampledFunction::RemoveEncode()
{
    m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyEncode);
    Table().ResetEncode();
}

void CPDF_SampledFunction::RemoveDecode()
{
    m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyDecode);
    Table().ResetDecode();
}

void CPDF_SampledFunction::SetDomain(const IntervalSetPtr& domain)
{
    CPDF_FunctionCore::SetDomain(domain);
    Table().SetDomain(domain);
}

void CPDF_SampledFunction::SetRange(const IntervalSetPtr& range)
{
    CPDF_FunctionCore::SetRange(range);
    Table().SetRange(range);
}

void CPDF_SampledFunction::EvaluateCore(double* inputs, double* outputs, std::size_t count) const
{
    Table().Evaluate(inputs, outputs, count);
}

bool CPDF_SampledFunction::operator==(const CPDF_SampledFunction& other) const
{
    const CPDF_SampleTable& a = Table();
    const CPDF_SampleTable& b = other.Table();
    if (!(*GetBodyConst()->m_Domain == *other.GetBodyConst()->m_Domain) ||
        !(*GetBodyConst()->m_Range == *other.GetBodyConst()->m_Range) ||
        a.GetBitsPerSample() != b.GetBitsPerSample() || !(a.GetEncode() == b.GetEncode()) ||
        !(a.GetDecode() == b.GetDecode()))
        return false;
    for (int32_t i = 0; i < a.GetNumInputs(); ++i)
        if (i >= b.GetNumInputs() || a.GetSize(i) != b.GetSize(i))
            return false;
    if (a.GetOrder() != b.GetOrder())
        return false;
    // The sample bytes of both tables; in the last byte only the bits that
    // hold samples count.
    const std::size_t n = a.GetDataSize();
    if (n == 0)
        return true;
    if (b.GetDataSize() != n)
        return false;
    const uint8_t* x = a.GetData();
    const uint8_t* y = b.GetData();
    if (std::memcmp(x, y, n - 1) != 0)
        return false;
    const uint64_t used = (static_cast<uint64_t>(a.GetNumSamples()) * static_cast<uint64_t>(a.GetBitsPerSample())) % 8;
    const unsigned keep = used == 0 ? 8 : static_cast<unsigned>(used);
    const uint8_t mask = static_cast<uint8_t>(0xFF << (8 - keep));
    return (x[n - 1] & mask) == (y[n - 1] & mask);
}

std::ostream& CPDF_SampledFunction::Dump(std::ostream& out) const
{
    const CPDF_SampleTable& table = Table();
    out << GetTypeName() << " Function\n";
    out << "Domain:        ";
    GetBodyConst()->m_Domain->Dump(out) << "\n";
    out << "Range:         ";
    GetBodyConst()->m_Range->Dump(out) << "\n";
    out << "Size:           [ ";
    for (int32_t i = 0; i < table.GetNumInputs(); ++i)
        out << table.GetSize(i) << " ";
    out << "]\n";
    out << "BitsPerSample: " << table.GetBitsPerSample() << "\n";
    out << "Order:         " << table.GetOrder() << "\n";
    out << "Encode:        ";
    table.GetEncode().Dump(out) << "\n";
    out << "Decode:        ";
    return table.GetDecode().Dump(out) << "\n";
}
