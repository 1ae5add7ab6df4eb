#pragma once
// Shared by the fuzz targets that read a shading from fuzzed bytes and check
// the paths they make of it. The first byte may force the ShadingType (high
// bit set: 1 + byte % 7), the second is the target's own choice byte, and the
// rest is the shading dictionary's text; when that holds a zero byte, the
// bytes after it become the data of a shading stream with that dictionary
// (the mesh of types 4 to 7).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDF/content/CPDF_Path.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

// Every point of the path is finite.
inline bool VX_FuzzAllFinite(const CPDF_Path& path)
{
    for (int k = 0; k < path.GetPointCount(); ++k)
        if (!std::isfinite(path.GetPoint(k).x) || !std::isfinite(path.GetPoint(k).y))
            return false;
    return true;
}

// The shading the bytes after the first two describe, made in doc (which must
// outlive it); an empty shading when the object layer or the shading's checks
// refuse them. size must be at least 2.
inline CPDF_Shading VX_FuzzShading(const GLOB_Doc& doc, const uint8_t* data, size_t size)
{
    const uint8_t typeByte = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t zero = rest.find('\0');
    const std::string text = rest.substr(0, zero);
    try {
        GLOB_Object object = doc.ParseObject(text.c_str(), 0);
        if (zero != std::string::npos && object.GetType() == GLOB_TypeDict)
            object = doc.NewStream(GLOB_StreamData(rest.substr(zero + 1)), object);
        if ((typeByte & 0x80) && (object.GetType() == GLOB_TypeDict || object.GetType() == GLOB_TypeStream))
            object.PutInteger("ShadingType", 1 + typeByte % 7);
        return CPDF_Shading(object);
    } catch (const GLIB_Exception&) {
        return CPDF_Shading();
    }
}

// One run of a shading fuzz target over inputs of 2 to 4096 bytes, the log
// silenced: check(shading, choice byte) for a shading that passed its checks.
// It must end normally or in a coded exception (a shading the checks refuse,
// data the object layer cannot read); the fatal report aborts.
template <class Check>
int VX_FuzzShadingRun(const uint8_t* data, size_t size, Check check)
{
    if (size < 2 || size > 4096)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Shading shading = VX_FuzzShading(doc, data, size);
    if (shading.Type() != 0) {
        try {
            check(shading, data[1]);
        } catch (const GLIB_FatalException&) {
            std::abort();
        } catch (const GLIB_Exception&) {
        }
    }
    shading = CPDF_Shading();
    GLOB_ResetDefaultDoc();
    return 0;
}
