#include "CPDF/function/CPDF_SampleTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "MATH/MATH_Function.h"

namespace {

[[noreturn]] void Refuse(const char* text, int line) { throw CPDF_Exception(1128008, text, "CPDF_SampleTable", line); }

bool IsSupportedWidth(uint32_t bits)
{
    switch (bits) {
        case 1: case 2: case 4: case 8: case 12: case 16: case 24: case 32: return true;
        default: return false;
    }
}

CPDF_FunctionCore::IntervalSetPtr NewSet(const CPDF_IntervalSet& set)
{
    return CPDF_FunctionCore::IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(set));
}

CPDF_IntervalSet ToSet(const MATH_IntervalArray& list)
{
    CPDF_IntervalSet set(static_cast<int32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        set.SetInterval(static_cast<int32_t>(i), list[i].first, list[i].second);
    return set;
}

}  // namespace

void CPDF_SampleTable::SetUp(const std::vector<int32_t>& size, uint32_t bitsPerSample, const IntervalSetPtr& domain,
                             const IntervalSetPtr& range)
{
    m_Data.clear();
    m_Corners.reset();
    m_CornerOffsets.reset();
    m_Encoded.reset();
    m_Size = size;
    m_Bits = bitsPerSample;
    m_Domain = domain;
    m_Range = range;
    const int32_t outputs = range->GetNumIntervals();
    const int32_t inputs = domain->GetNumIntervals();
    m_Outputs = outputs > 0 ? static_cast<uint32_t>(outputs) : 0;
    m_Inputs = inputs > 0 ? static_cast<uint32_t>(inputs) : 0;
    m_Order = 1;
    if (m_Inputs > static_cast<uint32_t>(kMaxInputs))
        Refuse("Sample table has more than 31 inputs", __LINE__);
    if (m_Outputs > kMaxDataBytes * 8)
        Refuse("Sample table too large", __LINE__);
    if (m_Size.size() < m_Inputs)
        Refuse("Sample table has fewer Size entries than inputs", __LINE__);
    ResetDecode();
    ResetEncode();
    if (!IsSupportedWidth(m_Bits)) {
        GLIB_OStringStream text;
        text << "Illegal bits per sample: " << m_Bits << " (must be one of 1, 2, 4, 8, 12, 16, 24, or 32).";
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), __FILE__, __LINE__);
    }
    m_Pack.SetBits(static_cast<int>(m_Bits));
    m_Unpack.SetBits(static_cast<int>(m_Bits));

    // Sizes in 64 bits, refused past the caps before anything is allocated.
    uint64_t grid = 1;
    for (uint32_t i = 0; i < m_Inputs; ++i) {
        if (m_Size[i] < 1)
            Refuse("Sample table Size entries must be positive", __LINE__);
        grid *= static_cast<uint64_t>(m_Size[i]);
        if (grid > kMaxDataBytes * 8)
            Refuse("Sample table too large", __LINE__);
    }
    const uint64_t bits = grid * m_Outputs * m_Bits;
    const uint64_t bytes = (bits + 7) / 8;
    const uint64_t corners = uint64_t{1} << m_Inputs;
    if (bytes > kMaxDataBytes || corners > kMaxCorners)
        Refuse("Sample table too large", __LINE__);
    m_GridPoints = grid;
    m_Data.assign(static_cast<std::size_t>(bytes), 0);
    m_Encoded.reset(GLIB_NEW uint32_t[m_Outputs + 1]);
    m_Corners.reset(GLIB_NEW double[corners]);
    m_CornerOffsets.reset(GLIB_NEW uint64_t[corners]);
}

CPDF_SampleTable::CPDF_SampleTable()
{
    SetUp({2}, 8, NewSet(CPDF_IntervalSet()), NewSet(CPDF_IntervalSet()));
    m_Data[1] = 255;
}

CPDF_SampleTable::CPDF_SampleTable(const GLOB_StreamData& data, const std::vector<int32_t>& size,
                                   uint32_t bitsPerSample, const CPDF_IntervalSet& domain,
                                   const CPDF_IntervalSet& range)
{
    SetUp(size, bitsPerSample, NewSet(domain), NewSet(range));
    ReadData(data);
}

CPDF_SampleTable::CPDF_SampleTable(const uint8_t* bytes, const std::vector<int32_t>& size, uint32_t bitsPerSample,
                                   const CPDF_IntervalSet& domain, const CPDF_IntervalSet& range)
{
    SetUp(size, bitsPerSample, NewSet(domain), NewSet(range));
    if (!m_Data.empty())
        std::memcpy(m_Data.data(), bytes, m_Data.size());
}

CPDF_SampleTable::CPDF_SampleTable(const MATH_Function& function, const std::vector<int32_t>& size,
                                   uint32_t bitsPerSample, std::size_t chunkSize)
{
    const MATH_Function::CorePointer core = function.GetCore();
    SetUp(size, bitsPerSample, NewSet(ToSet(core->GetDomain())), NewSet(ToSet(core->GetRange())));
    const std::size_t n = m_Inputs, m = m_Outputs;
    if (chunkSize == 0)
        chunkSize = 6144;
    const std::size_t width = std::max<std::size_t>({n, m, 1});
    const std::size_t perChunk = std::max<std::size_t>(chunkSize / width, 1);

    // The coordinates of every input's grid lines.
    std::vector<std::vector<double>> coordinates(n);
    for (std::size_t i = 0; i < n; ++i) {
        double d0, d1;
        m_Domain->GetInterval(static_cast<int32_t>(i), d0, d1);
        const double e0 = m_Encode.GetLow(static_cast<int32_t>(i)), e1 = m_Encode.GetHigh(static_cast<int32_t>(i));
        const double step = e1 == e0 ? 0.0 : (d1 - d0) / (e1 - e0);
        for (int32_t k = 0; k < m_Size[i]; ++k)
            coordinates[i].push_back(d0 + (k - e0) * step);
    }
    std::vector<double> in(perChunk * n), out(perChunk * m);
    std::vector<uint32_t> samples(perChunk * m);
    std::vector<int32_t> indices(n);
    for (uint64_t first = 0; first < m_GridPoints; first += perChunk) {
        const std::size_t points = static_cast<std::size_t>(std::min<uint64_t>(perChunk, m_GridPoints - first));
        for (std::size_t p = 0; p < points; ++p) {
            GetIndices(static_cast<uint32_t>(first + p), indices.data());
            for (std::size_t i = 0; i < n; ++i)
                in[p * n + i] = coordinates[i][static_cast<std::size_t>(indices[i])];
        }
        core->Evaluate(in.data(), out.data(), points);
        m_Decode.EncodeSamples(out.data(), samples.data(), static_cast<int32_t>(m_Bits), static_cast<int32_t>(points));
        const uint64_t bit = first * m * m_Bits;
        m_Pack.Convert(points * m, reinterpret_cast<const int32_t*>(samples.data()), m_Data.data() + bit / 8,
                       static_cast<unsigned>(bit % 8));
    }
}

CPDF_SampleTable::CPDF_SampleTable(const std::vector<CPDF_Color>& colors, uint32_t bitsPerSample)
{
    const int32_t n = static_cast<int32_t>(colors.size());
    const int32_t m = colors.empty() ? 0 : colors[0].GetNumComponents();
    if (n > kMaxInputs)
        Refuse("Sample table has more than 31 inputs", __LINE__);
    SetUp(std::vector<int32_t>(static_cast<std::size_t>(n), 2), bitsPerSample, NewSet(CPDF_IntervalSet(n)),
          NewSet(CPDF_IntervalSet(m)));
    std::vector<double> sums(static_cast<std::size_t>(m), 0.0);
    bool negative = false;
    for (const CPDF_Color& color : colors)
        for (int32_t k = 0; k < m; ++k) {
            const double v = k < color.GetNumComponents() ? color.GetComponent(k) : 0.0;
            sums[static_cast<std::size_t>(k)] += std::fabs(v);
            if (!(v >= 0.0))
                negative = true;
        }
    CPDF_DecodeArray decode(m);
    std::vector<double> pairs;
    for (int32_t k = 0; k < m; ++k) {
        pairs.push_back(negative ? -sums[static_cast<std::size_t>(k)] : 0.0);
        pairs.push_back(sums[static_cast<std::size_t>(k)]);
    }
    decode.SetPairs(pairs.data(), m);
    SetDecode(decode);
    std::vector<double> corner(static_cast<std::size_t>(m));
    for (uint32_t c = 0; c < (uint32_t{1} << n); ++c) {
        std::fill(corner.begin(), corner.end(), 0.0);
        for (int32_t j = 0; j < n; ++j) {
            if (!((c >> j) & 1))
                continue;
            const CPDF_Color& color = colors[static_cast<std::size_t>(j)];
            for (int32_t k = 0; k < m; ++k) {
                const double t = k < color.GetNumComponents() ? color.GetComponent(k) : 0.0;
                double& o = corner[static_cast<std::size_t>(k)];
                o = t + o - t * o;
            }
        }
        SetSample(c, corner.data());
    }
}

CPDF_SampleTable::~CPDF_SampleTable() = default;

void CPDF_SampleTable::ReadData(const GLOB_StreamData& data)
{
    if (m_Data.empty())
        return;
    const GLOB_StreamReadState state = data.OpenRead(0);
    try {
        std::size_t filled = 0;
        int idle = 0;
        while (filled < m_Data.size()) {
            FILT_FilterBuffer& chunk = data.Read(state);
            const std::size_t available = chunk.DataAvailable();
            if (available == 0) {
                if (chunk.IsEndOfData() || ++idle > 64)
                    break;
                continue;
            }
            idle = 0;
            const std::size_t take = std::min(available, m_Data.size() - filled);
            std::memcpy(m_Data.data() + filled, chunk.GetReadPos(), take);
            chunk.Consume(take);
            filled += take;
        }
    } catch (...) {
        data.CloseRead(state);
        throw;
    }
    data.CloseRead(state);
}

void CPDF_SampleTable::SetEncode(const CPDF_DecodeArray& encode)
{
    m_Encode = encode;
    m_HasEncode = true;
}

void CPDF_SampleTable::ResetEncode()
{
    m_Encode = CPDF_DecodeArray(static_cast<int32_t>(m_Inputs));
    std::vector<double> pairs;
    for (uint32_t i = 0; i < m_Inputs; ++i) {
        pairs.push_back(0.0);
        pairs.push_back(static_cast<double>(m_Size[i]) - 1.0);
    }
    m_Encode.SetPairs(pairs.data(), static_cast<int32_t>(m_Inputs));
    m_HasEncode = false;
}

void CPDF_SampleTable::SetDecode(const CPDF_DecodeArray& decode)
{
    m_Decode = decode;
    m_HasDecode = true;
}

void CPDF_SampleTable::ResetDecode()
{
    std::vector<double> pairs(2 * static_cast<std::size_t>(m_Outputs));
    if (m_Outputs > 0)
        m_Range->GetValues(pairs.data());
    m_Decode = CPDF_DecodeArray(pairs.data(), static_cast<int32_t>(m_Outputs));
    m_HasDecode = false;
}

void CPDF_SampleTable::SetDomain(const IntervalSetPtr& domain)
{
    m_Domain = domain;
    if (!m_HasEncode)
        ResetEncode();
}

void CPDF_SampleTable::SetRange(const IntervalSetPtr& range)
{
    m_Range = range;
    if (!m_HasDecode)
        ResetDecode();
}

CPDF_SampleTable* CPDF_SampleTable::Clone() const
{
    CPDF_SampleTable* copy = GLIB_NEW CPDF_SampleTable();
    try {
        copy->SetUp(m_Size, m_Bits, m_Domain, m_Range);
        if (!m_Data.empty())
            std::memcpy(copy->m_Data.data(), m_Data.data(), m_Data.size());
        copy->m_Order = m_Order;
        if (m_HasEncode)
            copy->SetEncode(m_Encode);
        if (m_HasDecode)
            copy->SetDecode(m_Decode);
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}

GLOB_Object CPDF_SampleTable::MakeStreamObject(const GLOB_Doc& doc) const
{
    const GLOB_Object stream =
        doc.NewStream(GLOB_StreamData(std::string(reinterpret_cast<const char*>(m_Data.data()), m_Data.size())),
                      GLOB_Object());
    const GLOB_Doc streamDoc = stream.GetDoc();
    GLOB_Impl* impl = stream.GetImpl();
    stream.PutInteger(CPDF_PdfKeyFunctionType, CPDF_FT_Sampled);
    stream.PutCopied(CPDF_PdfKeyRange, m_Range->MakeArrayObject(&streamDoc));
    stream.PutCopied(CPDF_PdfKeyDomain, m_Domain->MakeArrayObject(&streamDoc));
    const GLOB_Object size = streamDoc.NewArray(static_cast<int32_t>(m_Inputs), false);
    for (uint32_t i = 0; i < m_Inputs; ++i)
        impl->ArrayPut(size, static_cast<int32_t>(i), streamDoc.NewInteger(m_Size[i]));
    stream.PutCopied(CPDF_PdfKeySize, size);
    stream.PutInteger(CPDF_PdfKeyBitsPerSample, static_cast<int32_t>(m_Bits));
    stream.PutInteger(CPDF_PdfKeyOrder, m_Order);
    if (m_HasEncode)
        stream.PutCopied(CPDF_PdfKeyEncode, m_Encode.MakeArrayObject(&streamDoc));
    if (m_HasDecode)
        stream.PutCopied(CPDF_PdfKeyDecode, m_Decode.MakeArrayObject(&streamDoc));
    return stream;
}

uint32_t CPDF_SampleTable::GetRawSample(uint32_t sample) const
{
    const uint64_t bit = static_cast<uint64_t>(sample) * m_Bits;
    const uint8_t* p = m_Data.data() + bit / 8;
    switch (m_Bits) {
        case 8: return p[0];
        case 16: return (uint32_t{p[0]} << 8) | p[1];
        default: {
            int32_t value = 0;
            m_Unpack.Convert(1, p, static_cast<unsigned>(bit % 8), &value);
            return static_cast<uint32_t>(value);
        }
    }
}

uint32_t CPDF_SampleTable::GetLinearIndex(const int32_t* indices) const
{
    uint64_t point = 0;
    for (uint32_t i = m_Inputs; i-- > 0;)
        point = point * static_cast<uint64_t>(m_Size[i]) + static_cast<uint64_t>(indices[i]);
    return static_cast<uint32_t>(point);
}

void CPDF_SampleTable::GetIndices(uint32_t point, int32_t* indices) const
{
    uint64_t stride = m_GridPoints;
    uint64_t rest = point;
    for (uint32_t i = m_Inputs; i-- > 0;) {
        stride /= static_cast<uint64_t>(m_Size[i]);
        indices[i] = static_cast<int32_t>(rest / stride);
        rest %= stride;
    }
}

void CPDF_SampleTable::GetSample(uint32_t point, double* values) const
{
    const uint64_t bit = static_cast<uint64_t>(point) * m_Outputs * m_Bits;
    m_Unpack.Convert(m_Outputs, m_Data.data() + bit / 8, static_cast<unsigned>(bit % 8),
                     reinterpret_cast<int32_t*>(m_Encoded.get()));
    m_Decode.DecodeSamples(m_Encoded.get(), values, static_cast<int32_t>(m_Bits), 1);
}

void CPDF_SampleTable::GetSample(int32_t i0, int32_t i1, double* values) const
{
    GetSample(static_cast<uint32_t>(i0 + i1 * m_Size[0]), values);
}

void CPDF_SampleTable::GetSample(const int32_t* indices, double* values) const
{
    GetSample(GetLinearIndex(indices), values);
}

void CPDF_SampleTable::SetSample(uint32_t point, const double* values)
{
    m_Decode.EncodeSamples(values, m_Encoded.get(), static_cast<int32_t>(m_Bits), 1);
    const uint64_t bit = static_cast<uint64_t>(point) * m_Outputs * m_Bits;
    m_Pack.Convert(m_Outputs, reinterpret_cast<const int32_t*>(m_Encoded.get()), m_Data.data() + bit / 8,
                   static_cast<unsigned>(bit % 8));
}

void CPDF_SampleTable::SetSample(int32_t i0, int32_t i1, const double* values)
{
    SetSample(static_cast<uint32_t>(i0 + i1 * m_Size[0]), values);
}

void CPDF_SampleTable::SetSample(const int32_t* indices, const double* values)
{
    SetSample(GetLinearIndex(indices), values);
}

void CPDF_SampleTable::Evaluate(double* inputs, double* outputs, std::size_t count) const
{
    const uint32_t n = m_Inputs, m = m_Outputs;
    const int32_t points = static_cast<int32_t>(count);
    const int32_t stride = static_cast<int32_t>(n);
    // Encode the inputs in place and clamp them onto the grid.
    for (uint32_t i = 0; i < n; ++i) {
        double d0, d1;
        m_Domain->GetInterval(static_cast<int32_t>(i), d0, d1);
        const int32_t k = static_cast<int32_t>(i);
        CPDF_RemapRange(inputs + i, d0, d1, m_Encode.GetLow(k), m_Encode.GetHigh(k), points, stride);
        const double last = static_cast<double>(m_Size[i] - 1);
        for (std::size_t p = 0; p < count; ++p) {
            double& v = inputs[p * n + i];
            if (!(v >= 0.0))
                v = 0.0;
            else if (v > last)
                v = last;
        }
    }
    const uint32_t corners = uint32_t{1} << n;
    double* corner = m_Corners.get();
    uint64_t* offset = m_CornerOffsets.get();
    const double top = static_cast<double>(CPDF_DecodeArray::SampleMax(static_cast<int32_t>(m_Bits)));
    for (std::size_t p = 0; p < count; ++p) {
        const double* in = inputs + p * n;
        // The cell of the point, and the offset of every corner from its
        // first; an input on its last (or only) grid line does not step.
        uint64_t base = 0, stridePoints = 1;
        offset[0] = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t size = m_Size[i];
            int32_t index = static_cast<int32_t>(in[i]);
            if (index > size - 2)
                index = size - 2;
            if (index < 0)
                index = 0;
            double fraction = in[i] - index;
            if (!(fraction >= 0.0))
                fraction = 0.0;
            else if (fraction > 1.0)
                fraction = 1.0;
            m_Index[i] = index;
            m_Fraction[i] = fraction;
            base += static_cast<uint64_t>(index) * stridePoints;
            const uint64_t step = index + 1 < size ? stridePoints : 0;
            const uint32_t half = uint32_t{1} << i;
            for (uint32_t c = 0; c < half; ++c)
                offset[c + half] = offset[c] + step;
            stridePoints *= static_cast<uint64_t>(size);
        }
        // From here on the offsets hold each corner's first sample number.
        for (uint32_t c = 0; c < corners; ++c)
            offset[c] = (base + offset[c]) * m;
        const uint8_t* data = m_Data.data();
        double* out = outputs + p * m;
        for (uint32_t j = 0; j < m; ++j) {
            switch (m_Bits) {
                case 8:
                    for (uint32_t c = 0; c < corners; ++c)
                        corner[c] = data[offset[c] + j];
                    break;
                case 16:
                    for (uint32_t c = 0; c < corners; ++c) {
                        const uint8_t* q = data + 2 * (offset[c] + j);
                        corner[c] = static_cast<double>((uint32_t{q[0]} << 8) | q[1]);
                    }
                    break;
                default:
                    for (uint32_t c = 0; c < corners; ++c)
                        corner[c] = GetRawSample(static_cast<uint32_t>(offset[c] + j));
                    break;
            }
            for (uint32_t i = n; i-- > 0;) {
                const double f = m_Fraction[i];
                const uint32_t half = uint32_t{1} << i;
                for (uint32_t c = 0; c < half; ++c)
                    corner[c] = (1.0 - f) * corner[c] + f * corner[c + half];
            }
            out[j] = corner[0];
        }
    }
    for (uint32_t j = 0; j < m; ++j)
        CPDF_RemapRange(outputs + j, 0.0, top, m_Decode.GetLow(static_cast<int32_t>(j)),
                        m_Decode.GetHigh(static_cast<int32_t>(j)), points, static_cast<int32_t>(m));
}
