// Compiles any text as a type 4 program and runs what compiles on a few
// input sets. Every run must end in a result or in an exception of the
// calculator's codes (1128018 to 1128023) or the tokenizer's (1151xxx); the
// stack never leaves its 100 slots.
//
// Input: byte 0 holds flags (bit 0: wrap the text in braces; bits 1-3: the
// number of inputs), then the program text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDF/function/CPDF_PSCalculator.h"
#include "CPDF/function/CPDF_PSCalculatorStack.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

void Quiet(unsigned, const wchar_t*, const char*, int) {}

bool Expected(int code) { return (code >= 1128018 && code <= 1128023) || code / 1000 == 1151; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    GLIB_SetLogHandler(Quiet);
    const uint8_t flags = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (flags & 1)
        text = "{ " + text + " }";
    const int inputs = (flags >> 1) & 7;

    CPDF_PSCalculator calc;
    bool compiled = false;
    try {
        compiled = calc.Compile(GLOB_StreamData(text));
    } catch (const GLIB_Exception& e) {
        if (!Expected(e.GetCode()))
            std::abort();
        return 0;
    }
    if (!compiled)
        return 0;
    CPDF_PSCalculatorStack stack;
    const double samples[] = {0.0, 0.5, 1.0, -3.25, 1e300};
    for (double sample : samples) {
        stack.Clear();
        try {
            for (int i = 0; i < inputs; ++i)
                stack.Push(CPDF_PSCode::MakeFixed(sample + i));
            calc.Execute(stack);
        } catch (const GLIB_Exception& e) {
            if (!Expected(e.GetCode()))
                std::abort();
            continue;
        }
        if (stack.GetDepth() < 0 || stack.GetDepth() > CPDF_PSCalculatorStack::kCapacity)
            std::abort();
    }
    return 0;
}
