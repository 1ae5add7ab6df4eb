#include "MATH/MATH_FunctionCore.h"

#include "GLIB/GLIB_New.h"

#include <cstdint>
#include <memory>
#include <new>

namespace {

// Storage for n values: on the stack for at most four, otherwise allocated.
template <class T>
class TempBuffer {
public:
    explicit TempBuffer(std::size_t n) {
        if (n > 4) {
            m_Heap.reset(GLIB_NEW T[n]);
            m_Data = m_Heap.get();
        }
    }
    T* Get() { return m_Data; }

private:
    T m_Local[4] = {};
    std::unique_ptr<T[]> m_Heap;
    T* m_Data = m_Local;
};

std::size_t Product(std::size_t count, std::size_t per) {
    if (per != 0 && count > SIZE_MAX / per / sizeof(double)) throw std::bad_array_new_length();
    return count * per;
}

MATH_Interval IntervalAt(const MATH_IntervalArray& intervals, std::size_t i) {
    return i < intervals.size() ? intervals[i] : MATH_Interval(0.0, 1.0);
}

std::uint8_t ToByte(double v) {
    if (!(v >= 0.0)) return 0;  // also NaN
    if (v >= 255.0) return 255;
    return static_cast<std::uint8_t>(v);
}

}  // namespace

MATH_FunctionCore::~MATH_FunctionCore() = default;

int MATH_FunctionCore::GetNumInputs() const { return static_cast<int>(GetDomain().size()); }

int MATH_FunctionCore::GetNumOutputs() const { return static_cast<int>(GetRange().size()); }

void MATH_FunctionCore::EvaluateInterleavedBytes(const std::uint8_t* input, std::uint8_t* output,
                                                 std::size_t count) const {
    const int mi = GetNumInputs(), ni = GetNumOutputs();
    const std::size_t m = mi > 0 ? static_cast<std::size_t>(mi) : 0;
    const std::size_t n = ni > 0 ? static_cast<std::size_t>(ni) : 0;
    TempBuffer<double> in(Product(count, m));
    TempBuffer<double> out(Product(count, n));

    const MATH_IntervalArray domain = GetDomain();
    for (std::size_t i = 0; i < m; ++i) {
        const MATH_Interval d = IntervalAt(domain, i);
        const double lo = d.first, span = d.second - d.first;
        for (std::size_t j = 0; j < count; ++j) in.Get()[j * m + i] = lo + span * input[j * m + i] * (1.0 / 255.0);
    }
    Evaluate(in.Get(), out.Get(), count);

    const MATH_IntervalArray range = GetRange();
    for (std::size_t k = 0; k < n; ++k) {
        const MATH_Interval r = IntervalAt(range, k);
        const double lo = r.first, span = r.second - r.first;
        for (std::size_t j = 0; j < count; ++j)
            output[j * n + k] = ToByte((out.Get()[j * n + k] - lo) / span * 255.0 + 0.5);
    }
}

void MATH_FunctionCore::EvaluateClipped(double* inputs, double* outputs, std::size_t count) const {
    MATH_ClampInterleaved(GetDomain(), inputs, count);
    Evaluate(inputs, outputs, count);
    MATH_ClampInterleaved(GetRange(), outputs, count);
}

void MATH_FunctionCore::EvaluateBytes(const std::uint8_t* input, std::uint8_t* output, std::size_t count) const {
    const int mi = GetNumInputs(), ni = GetNumOutputs();
    const std::size_t m = mi > 0 ? static_cast<std::size_t>(mi) : 0;
    const std::size_t n = ni > 0 ? static_cast<std::size_t>(ni) : 0;
    std::unique_ptr<std::uint8_t[]> in(GLIB_NEW std::uint8_t[Product(count, m) + 1]);
    std::unique_ptr<std::uint8_t[]> out(GLIB_NEW std::uint8_t[Product(count, n) + 1]);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < count; ++j) in[j * m + i] = input[i * count + j];
    EvaluateInterleavedBytes(in.get(), out.get(), count);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = 0; j < count; ++j) output[k * count + j] = out[j * n + k];
}
