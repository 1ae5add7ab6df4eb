// Device colorant, colorant zone detail and trapping parameter dictionaries
// from object text through their validators; a dictionary a validator
// accepts is then read through its getters, listed and compared. Validators never throw; the reads of an
// accepted dictionary end normally or in a coded exception of the content
// module (1128xxx) or the object layer (1151xxx); anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TPDF/parameters/TPDF_ColorantZoneDetail.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

#include "../FuzzValidators.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_Colorants: unexpected outcome at line %d\n", line);
    std::abort();
}

template <class Call>
void Guarded(Call call)
{
    VX_FuzzGuarded({1128, 1151}, call);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = doc.ParseObject(text.c_str(), 0);
    } catch (const GLIB_Exception&) {
        return 0;
    }
    const bool colorant = VX_FuzzValidate<TPDF_DeviceColorant>("TPDF_DeviceColorant", object);
    const bool zone = VX_FuzzValidate<TPDF_ColorantZoneDetail>("TPDF_ColorantZoneDetail", object);
    const bool set = VX_FuzzValidate<TPDF_TrappingParameters>("TPDF_TrappingParameters", object);
    if (colorant) {
        const TPDF_DeviceColorant ink(object);
        Guarded([&] {
            std::ostringstream out;
            out << ink;
            ink.GetDeviceColor();
        });
    }
    if (zone) {
        const TPDF_ColorantZoneDetail detail(object, 0.25, 1.0);
        Guarded([&] {
            std::ostringstream out;
            out << detail;
            if (!detail.IsEqual(detail))
                Fail(__LINE__);
        });
    }
    if (set) {
        // Keys the validator leaves unchecked may still hold the wrong kind
        // (1151007) or unknown names (a warning).
        TPDF_TrappingParameters parameters(object);
        Guarded([&] {
            std::ostringstream out;
            out << parameters;
            parameters.IsEqual(parameters);
            parameters.GetColorantZoneDetails("Cyan");
            parameters.UnifyDefaultStepLimit();
            parameters.UnifyDefaultTrapColorScaling();
        });
    }
    return 0;
}
