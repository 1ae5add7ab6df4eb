// Reads any bytes as a font list file, record by record. Every call must
// consume at least one byte or end, and every record must be a dictionary.
#include <cstdint>
#include <cstdlib>

#include "FONT/FONT_AdobeFntLstParser.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Object.h"

namespace {

void Quiet(unsigned, const wchar_t*, const char*, int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GLIB_SetLogHandler(Quiet);
    FONT_AdobeFntLstParser parser(data, size, "fuzz.lst");
    for (size_t calls = 0; !parser.AtEnd(); ++calls) {
        if (calls > size)
            std::abort();
        const GLOB_Object record = parser.NextFont();
        if (!record.IsEmpty() && record.GetType() != GLOB_TypeDict)
            std::abort();
        if (!record.IsEmpty())
            record.Get("FontName");
    }
    return 0;
}
