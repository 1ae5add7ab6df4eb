// Separates fuzzed page content over fixed resources (every colour family,
// overprint states, a Type 3 font, forms, an image, a shading, coloured and
// uncoloured tiling patterns and a shading pattern) into five plates: Cyan,
// Magenta, Yellow, Black and Spot. The first byte sets the job's options
// (bit 0 skip marked content, bit 1 uncompressed, bit 2 temporary files,
// bit 3 view alternates); the rest is the content.
//
// Every run must end normally or in a coded exception (1128xxx document
// model, 1129xxx separation, 1130xxx filters, 1151xxx object layer); a fatal
// report aborts. Every plate stream exists after a normal end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ContentSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "../FuzzStreams.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const char* const kResources =
    "<< /ExtGState << /OP1 << /op true /OP true /OPM 1 >> /OP0 << /op true /OPM 0 >> /Off << /op false /OP false >> >>"
    " /ColorSpace << /Spot [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0]"
    " /C1 [0 0 0 1] /N 1 >>] /None [/Separation /None /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1]"
    " /C1 [0] /N 1 >>] /All [/Separation /All /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0]"
    " /N 1 >>] /DN [/DeviceN [/Magenta /Spot /Violet] /DeviceCMYK << /FuzzStream (pop pop pop 0 0 0 0)"
    " /FunctionType 4 /Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>] /Idx [/Indexed /DeviceCMYK 1"
    " <000000FFFF000000>] /Cal [/CalRGB << /WhitePoint [0.9505 1 1.089] >>] /Lab [/Lab << /WhitePoint"
    " [0.9505 1 1.089] >>] /PC [/Pattern /DeviceCMYK] /P [/Pattern] >>"
    " /Pattern << /T1 << /FuzzStream (0 0 5 5 re f) /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 5 5]"
    " /XStep 5 /YStep 5 /Resources << >> >> /T2 << /FuzzStream (0 0 1 rg 0 0 5 5 re f) /PatternType 1"
    " /PaintType 1 /TilingType 1 /BBox [0 0 5 5] /XStep 5 /YStep 5 /Resources << >> >>"
    " /S1 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 1 0] /Function"
    " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> >> /ExtGState << /op true >> >> >>"
    " /Shading << /Sh1 << /ShadingType 2 /ColorSpace [/Separation /Spot /DeviceGray << /FunctionType 2"
    " /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>] /Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1]"
    " /C0 [0] /C1 [1] /N 1 >> >> >>"
    " /XObject << /Fm << /FuzzStream (0 0 1 1 re f) /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>"
    " /Im << /FuzzStream (abcd) /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceCMYK"
    " /BitsPerComponent 8 >> /Mk << /FuzzStream (a) /Type /XObject /Subtype /Image /Width 8 /Height 1"
    " /ImageMask true >> >>"
    " /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F3 << /Type /Font /Subtype /Type3"
    " /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /a << /FuzzStream (500 0 d0) >> >>"
    " /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [500] >> >> >>";

bool Expected(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1128 || block == 1129 || block == 1130 || block == 1151;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_CSEP_Content: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 16384)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    {
        GLOB_Doc source = GLOB_NewMemoryDoc();
        GLOB_Doc targetCos = GLOB_NewMemoryDoc();
        CSEP_SepJobContext context;
        context.Init(CPDF_Doc(targetCos.GetImpl(), nullptr), {"Spot"});
        context.SetSkipMarkedContent(data[0] & 1);
        context.SetUncompressed((data[0] >> 1) & 1);
        context.SetUseTempFiles((data[0] >> 2) & 1);
        context.SetUseViewAlternates((data[0] >> 3) & 1);
        try {
            const GLOB_Object resources = VX_FuzzWithStreams(source, source.ParseObject(kResources, 0));
            CSEP_ContentSeparator separator;
            separator.SetJobContext(context);
            CSEP_ResourceCache cache;
            std::vector<GLOB_Object> plates;
            separator.Separate(GLOB_StreamData(std::string(reinterpret_cast<const char*>(data + 1), size - 1)),
                               CPDF_ResourcesDict(resources), CPDF_GraphicsState(), plates, cache);
            if (plates.size() != 5)
                Fail("plate count");
        } catch (const GLIB_FatalException& e) {
            std::fprintf(stderr, "%s\n", GLIB_WideToNarrow(e.GetText()).c_str());
            Fail("fatal report");
        } catch (const GLIB_Exception& e) {
            if (std::getenv("VX_FUZZ_VERBOSE"))
                std::fprintf(stderr, "code %d: %s\n", e.GetCode(), GLIB_WideToNarrow(e.GetMessage()).c_str());
            if (!Expected(e)) {
                std::fprintf(stderr, "code %d: %s\n", e.GetCode(), GLIB_WideToNarrow(e.GetMessage()).c_str());
                Fail("unexpected exception");
            }
        }
    }
    GLOB_ResetDefaultDoc();
    return 0;
}
