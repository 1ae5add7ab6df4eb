// Shadings and patterns read from object text. The object is read as a
// shading (checked, then its bounds, dump and the getters of its kind) and
// as a pattern (its colouring, Matrix, dump and, for a shading pattern, its
// shading). The first byte picks which dictionaries and arrays become
// indirect.
// Every run must end normally or in a coded exception of the content module
// (1128xxx) or the object layer (1151xxx); a dump of a tiling pattern with an
// unknown paint or tiling type may end in the fatal report. Bounds must be
// finite and within -32768 to 32767.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/shading/CPDF_FunctionBasedShading.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "CPDF/shading/CPDF_TilingPattern.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        std::abort();
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}

void CheckBounds(const GRPH_Rect& r)
{
    for (double v : {r.x0, r.y0, r.x1, r.y1})
        if (!std::isfinite(v) || v < -32768 || v > 32767)
            std::abort();
}

void AskShading(const GLOB_Object& object)
{
    std::string messages;
    bool valid = false;
    try {
        valid = CPDF_Shading::Validate(object, &messages);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    CPDF_Shading shading;
    try {
        shading = CPDF_Shading(object);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return;
    }
    if (!valid)
        std::abort();  // the handle accepts only what the check accepts
    std::ostringstream out;
    shading.Dump(out);
    try {
        CheckBounds(shading.GetBounds());
        shading.GetColorSpace();
        CPDF_ShadingCore* core = shading.GetCore();
        core->GetBackground(nullptr);
        core->IsAntiAlias();
        switch (shading.Type()) {
        case 1: {
            const CPDF_FunctionBasedShading body = shading.AsFunctionBasedShading();
            body.GetDomain();
            body.GetMatrix();
            break;
        }
        case 2: {
            const CPDF_AxialShading body = shading.AsAxialShading();
            double domain[2];
            body.GetDomain(domain);
            body.GetExtend();
            body.GetStartPoint();
            break;
        }
        case 3: {
            CPDF_RadialShading body = shading.AsRadialShading();
            double domain[2];
            body.GetDomain(domain);
            body.GetEndRadius();
            // A changed geometry must still bound finitely.
            body.SetEndRadius(body.GetStartRadius() * 1e300);
            CheckBounds(body.GetBounds());
            break;
        }
        default:
            break;  // mesh shadings are streams, which object text cannot make
        }
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

void AskPattern(const GLOB_Object& object)
{
    CPDF_Pattern pattern;
    try {
        pattern = CPDF_Pattern(object);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return;
    }
    try {
        pattern.IsColored();
        pattern.GetBody()->GetMatrix();
        if (pattern.Type() == 2) {
            const CPDF_ShadingPattern body = pattern.AsShadingPattern();
            body.GetExtGState();
            CheckBounds(body.GetShading().GetBounds());
        } else {
            const CPDF_TilingPattern body = pattern.AsTilingPattern();
            body.GetBBox();
            body.GetSteps();
        }
    } catch (const GLIB_FatalException&) {
        std::abort();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    try {
        std::ostringstream out;
        pattern.Dump(out);
    } catch (const GLIB_FatalException&) {
        if (pattern.Type() != 1)
            std::abort();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler(Quiet), true);
    (void)quiet;
    const uint8_t flags = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = doc.ParseObject(text.c_str(), flags & 0x33);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    AskShading(object);
    AskPattern(object);
    object = GLOB_Object();
    GLOB_ResetDefaultDoc();
    return 0;
}
