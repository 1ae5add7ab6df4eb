// A link target and a report text: the first 24 bytes give the page, the
// error code and the four 16.16 coordinates of the target, the rest is the
// report text. The report is read, the target matched, and the matched item
// stepped through; the item must stay consistent with its rectangles. A
// report nested deeper than the reader goes is refused with its code.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "PFLC/PFLC_Exception.h"
#include "PFLC/PFLC_XMLParser.h"
#include "PPRP/PPRP_XmlCallbacks.h"
#include "XCHG/XCHG_Plugin.h"

// No plug-in runs in the fuzz program: the framework's plug-in factory makes none.
XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t target[6] = {0, 0, 0, 0, 0, 0};
    const size_t head = size < sizeof target ? size : sizeof target;
    std::memcpy(target, data, head);
    const char* text = reinterpret_cast<const char*>(data + head);
    const size_t textSize = size - head;

    std::unique_ptr<PFLC_XMLParser> reading;
    try {
        reading = std::make_unique<PFLC_XMLParser>(
            [&](PPRP_XmlCallbacks& callbacks) { PPRP_ScanReportText(&callbacks, text, textSize); });
    } catch (const PFLC_Exception& e) {
        // A report nested past the reader's bound is refused, coded.
        if (e.GetCode() != PFLC_kErrReportTooDeep) {
            throw;
        }
        return 0;
    }
    PFLC_XMLParser& parser = *reading;
    PFLC_ReportItem* item = nullptr;
    if (!parser.FindReportItems(target[0], target[1], target[2], target[3], target[4], target[5],
                                parser.GetFullPath(), item)) {
        return 0;
    }
    const int32_t count = static_cast<int32_t>(item->GetRectCount());
    if (count < 1 || item->GetCurrentNumber() < 1 || item->GetCurrentNumber() > count) {
        std::fprintf(stderr, "fuzz_PFLC_ReportMatch: current number outside the rectangles\n");
        std::abort();
    }
    item->SelectByNumber(count);
    for (int32_t i = count; i > 1; --i) {
        item->Previous();
    }
    if (item->HasPrevious() || item->GetCurrentNumber() != 1) {
        std::fprintf(stderr, "fuzz_PFLC_ReportMatch: stepping back did not reach the first rectangle\n");
        std::abort();
    }
    item->GetLevelText();
    return 0;
}
