// Reads a function from object text and evaluates it at a few points. Input:
// the object text, optionally followed by a zero byte and the data of a
// stream whose dictionary the text is. Every run must end in a function or in
// an exception of the content module (1128xxx) or the object layer (1151xxx);
// evaluation stays inside its arrays, and the output range is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

void Quiet(unsigned, const wchar_t*, const char*, int) {}

bool Expected(int code) { return code / 1000 == 1128 || code / 1000 == 1151; }

void Evaluate(const CPDF_Function& f)
{
    const int n = f.GetCore()->GetNumInputs();
    const int m = f.GetCore()->GetNumOutputs();
    if (n < 0 || m < 0 || n > 64 || m > 4096)
        return;
    const double samples[] = {0.0, 0.5, 1.0, -1.0, 1e30, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    const std::size_t points = sizeof samples / sizeof samples[0];
    std::vector<double> in(points * static_cast<std::size_t>(n) + 1), out(points * static_cast<std::size_t>(m) + 1);
    for (std::size_t p = 0; p < points; ++p)
        for (int i = 0; i < n; ++i)
            in[p * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] = samples[(p + static_cast<std::size_t>(i)) % points];
    try {
        f.GetCore()->Evaluate(in.data(), out.data(), points);
    } catch (const GLIB_Exception& e) {
        if (!Expected(e.GetCode()))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    GLIB_SetLogHandler(Quiet);
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, size);
    const std::size_t textLength = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : size;
    const std::string text(bytes, textLength);
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    try {
        GLOB_Object object = doc.ParseObject(text.c_str(), 0);
        if (zero)
            object = doc.NewStream(GLOB_StreamData(std::string(bytes + textLength + 1, size - textLength - 1)), object);
        const CPDF_Function f(object);
        Evaluate(f);
        if (!(f == CPDF_Function(object)))
            std::abort();
        std::ostringstream dump;
        f.Dump(dump);
        // A function read never holds an output range that is not finite.
        const CPDF_FunctionCore::IntervalSetPtr range = f.GetRangeSet();
        for (int32_t i = 0; range && i < range->GetNumIntervals(); ++i) {
            double low = 0.0, high = 0.0;
            range->GetInterval(i, low, high);
            if (!std::isfinite(low) || !std::isfinite(high))
                std::abort();
        }
    } catch (const GLIB_Exception& e) {
        if (!Expected(e.GetCode()))
            std::abort();
    }
    return 0;
}
