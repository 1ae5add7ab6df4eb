// Any bytes as the data of the embedded report stream of a report PDF:
// inflated, cut into runs and built into the locator's report tree, then
// searched for a link target. Damaged data may only end in a library
// exception.

#include <cstdint>
#include <string>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PFLC/PFLC_XMLParser.h"
#include "PFLC/PFLC_XMLReader.h"
#include "XCHG/XCHG_Plugin.h"

// No plug-in runs in the fuzz program: the framework's plug-in factory makes none.
XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const GLOB_StreamData stream(data, static_cast<uint32_t>(size), GLOB_SourceModeCopy, GLOB_Object(),
                                     GLOB_Object());
        PFLC_XMLReader reader{GFIL_FileSpec()};
        PFLC_XMLParser parser([&](PPRP_XmlCallbacks& callbacks) {
            reader.SetCallbacks(&callbacks);
            reader.ReadReportData(stream);
        });
        PFLC_ReportItem* item = nullptr;
        if (parser.FindReportItems(0, 1464010, 100 << 16, 220 << 16, 150 << 16, 200 << 16, parser.GetFullPath(),
                                   item)) {
            while (item->HasNext()) {
                item->Next();
            }
        }
    } catch (const GLIB_Exception&) {
    }
    return 0;
}
