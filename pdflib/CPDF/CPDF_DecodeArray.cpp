#include "CPDF/CPDF_DecodeArray.h"

#include <ostream>
#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

constexpr double kTolerance = 1.0 / 65535.0;

bool Near(double a, double b)
{
    const double d = a - b;
    return d >= -kTolerance && d <= kTolerance;
}

size_t Size(int32_t count)
{
    return count > 0 ? static_cast<size_t>(count) : 0;
}

// low + (high - low) * sample / max, in extended precision.
inline double Decode(double low, double high, uint32_t sample, uint32_t max)
{
    const long double l = low;
    return static_cast<double>(l + (static_cast<long double>(high) - l) * sample / max);
}

inline uint32_t Encode(double value, double low, double high, uint32_t max)
{
    const double t = (value - low) / (high - low);
    if (!(t > 0.0))
        return 0;
    if (t >= 1.0)
        return max;
    return static_cast<uint32_t>(t * max + 0.5);
}

// Decodes count groups of samples, one per pair of low and high, into
// values; the same walk serves 32-bit and 8-bit samples.
template <class Sample>
void DecodeAll(const std::vector<double>& low, const std::vector<double>& high, const Sample* samples, double* values,
               uint32_t max, size_t count)
{
    const size_t n = low.size();
    const size_t total = count * n;
    for (size_t k = 0, i = 0; k < total; ++k) {
        values[k] = Decode(low[i], high[i], samples[k], max);
        if (++i == n)
            i = 0;
    }
}

// Encodes count groups of values back into samples; an 8-bit sample keeps
// the low byte of the encoded value.
template <class Sample>
void EncodeAll(const std::vector<double>& low, const std::vector<double>& high, const double* values, Sample* samples,
               uint32_t max, size_t count)
{
    const size_t n = low.size();
    const size_t total = count * n;
    for (size_t k = 0, i = 0; k < total; ++k) {
        samples[k] = static_cast<Sample>(Encode(values[k], low[i], high[i], max));
        if (++i == n)
            i = 0;
    }
}

}  // namespace

CPDF_DecodeArray::CPDF_DecodeArray() : CPDF_DecodeArray(1) {}

CPDF_DecodeArray::CPDF_DecodeArray(int32_t count)
{
    SetNumPairs(count);
}

CPDF_DecodeArray::CPDF_DecodeArray(const double* values, int32_t count)
{
    SetPairs(values, count);
}

CPDF_DecodeArray::CPDF_DecodeArray(const GLOB_Object& array)
{
    std::string messages;
    if (!IsValid(array, &messages))
        throw CPDF_Exception(1128006, messages, "CPDF_DecodeArray", __LINE__);
    GLOB_Impl* impl = array.GetImpl();
    const size_t count = Size(impl->ArrayLength(array) / 2);
    m_Low.resize(count);
    m_High.resize(count);
    auto number = [&](size_t index) {
        GLOB_Object element;
        impl->ArrayGet(element, array, static_cast<int32_t>(index));
        return element.GetType() == GLOB_TypeInteger ? static_cast<double>(impl->IntegerValue(element))
                                                     : impl->RealValue(element);
    };
    for (size_t i = 0; i < count; ++i) {
        m_Low[i] = number(2 * i);
        m_High[i] = number(2 * i + 1);
    }
}

bool CPDF_DecodeArray::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("A decode array must be an Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    const int32_t length = impl->ArrayLength(object);
    if (length % 2 != 0)
        messages.AddMessage("A decode array must be of even length, found ") << length;
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        const GLOB_ObjectType elementKind = element.GetType();
        if (elementKind != GLOB_TypeInteger && elementKind != GLOB_TypeReal) {
            std::ostream& out = messages.AddMessage("A decode array must have numeric entries. ");
            out << "Found, in position " << i << ": ";
            element.Print(out);
        }
    }
    return messages.IsEmpty();
}

void CPDF_DecodeArray::SetNumPairs(int32_t count)
{
    m_Low.assign(Size(count), 0.0);
    m_High.assign(Size(count), 1.0);
}

void CPDF_DecodeArray::SetPairs(const double* values, int32_t count)
{
    const size_t n = Size(count);
    m_Low.resize(n);
    m_High.resize(n);
    for (size_t i = 0; i < n; ++i) {
        m_Low[i] = values[2 * i];
        m_High[i] = values[2 * i + 1];
    }
}

bool CPDF_DecodeArray::operator==(const CPDF_DecodeArray& other) const
{
    if (m_Low.size() != other.m_Low.size())
        return false;
    for (size_t i = 0; i < m_Low.size(); ++i)
        if (!Near(m_Low[i], other.m_Low[i]) || !Near(m_High[i], other.m_High[i]))
            return false;
    return true;
}

GLOB_Object CPDF_DecodeArray::MakeArrayObject(const GLOB_Doc* doc) const
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    GLOB_Object array = target.NewArray(static_cast<int32_t>(2 * m_Low.size()));
    GLOB_Impl* impl = array.GetImpl();
    for (size_t i = 0; i < m_Low.size(); ++i) {
        impl->ArrayPut(array, static_cast<int32_t>(2 * i), target.NewReal(m_Low[i]));
        impl->ArrayPut(array, static_cast<int32_t>(2 * i + 1), target.NewReal(m_High[i]));
    }
    return array;
}

std::ostream& CPDF_DecodeArray::Dump(std::ostream& out) const
{
    out << "Decode: [ ";
    for (size_t i = 0; i < m_Low.size(); ++i)
        out << "( " << m_Low[i] << " " << m_High[i] << " )";
    out << " ]";
    return out;
}

uint32_t CPDF_DecodeArray::SampleMax(int32_t bits)
{
    if (bits < 1 || bits > 32)
        throw CPDF_Exception(1128006, "Bits per sample must be 1 to 32, found " + std::to_string(bits),
                             "CPDF_DecodeArray", __LINE__);
    return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

void CPDF_DecodeArray::DecodeSamples(const uint32_t* samples, double* values, int32_t bits, int32_t count) const
{
    DecodeAll(m_Low, m_High, samples, values, SampleMax(bits), Size(count));
}

void CPDF_DecodeArray::DecodeByteSamples(const uint8_t* samples, double* values, int32_t bits, int32_t count) const
{
    DecodeAll(m_Low, m_High, samples, values, SampleMax(bits), Size(count));
}

void CPDF_DecodeArray::DecodeSample(const uint32_t* samples, double* values, int32_t bits) const
{
    DecodeSamples(samples, values, bits, 1);
}

void CPDF_DecodeArray::DecodeByteSample(const uint8_t* samples, double* values, int32_t bits) const
{
    DecodeByteSamples(samples, values, bits, 1);
}

void CPDF_DecodeArray::EncodeSamples(const double* values, uint32_t* samples, int32_t bits, int32_t count) const
{
    EncodeAll(m_Low, m_High, values, samples, SampleMax(bits), Size(count));
}

void CPDF_DecodeArray::EncodeByteSamples(const double* values, uint8_t* samples, int32_t bits, int32_t count) const
{
    EncodeAll(m_Low, m_High, values, samples, SampleMax(bits), Size(count));
}
