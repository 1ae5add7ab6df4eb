// Loading preflight reports: 2,000 and 20,000 occurrences under one problem,
// and a report nested as deep as the reader goes, read into the locator's
// element tree and searched for the last occurrence as a report link would
// (FindReportItems), beside libxml2 reading the same text into its tree.
// Counters: ms per load (real time), allocations per load, and the heap bytes
// the finished tree holds (MB).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "PFLC/PFLC_ReportItem.h"
#include "PFLC/PFLC_XMLParser.h"
#include "PPRP/PPRP_XmlCallbacks.h"
#include "PPRP/PPRP_XmlIF.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr const char* kFile = "/jobs/checked.pdf";
constexpr int32_t kCode = 1464100;

// One problem on page 1 with n occurrences at distinct places; occurrence i
// lies at left 10 + i.
std::string OccurrenceReport(int n)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vaxo_pfc_report>\n"
                       "\t<global_doc_info full_path=\"/jobs/checked.pdf\" name_to_display=\"checked.pdf\"/>\n"
                       "\t<page_info pageId=\"Page 1\">\n\t\t<TextInfo>\n"
                       "\t\t\t<Small_Text PPTL_ErrorCode=\"1464100\" ReportLevel=\"Error\" Fix=\"No\">\n"
                       "\t\t\t\t<Report_Message_Text>\n\t\t\t\t\tText smaller than 5 pt\n"
                       "\t\t\t\t</Report_Message_Text>\n\t\t\t\t<Referred_Messages_BB_List>\n";
    for (int i = 0; i < n; ++i) {
        const std::string left = std::to_string(10 + i);
        text += "\t\t\t\t\t<Bounding_Box_Struct destination-file-name=\"/jobs/checked.pdf\" page-index=\"0\" top=\"20\" "
                "left=\"" + left + "\" bottom=\"5\" right=\"" + std::to_string(40 + i) + "\"/>\n";
    }
    text += "\t\t\t\t</Referred_Messages_BB_List>\n\t\t\t</Small_Text>\n\t\t</TextInfo>\n\t</page_info>\n"
            "</vaxo_pfc_report>\n";
    return text;
}

// Elements nested to the reader's bound under the root, with one text.
std::string NestedReport()
{
    std::string text = "<vaxo_pfc_report>";
    for (std::size_t i = 1; i < PPRP_XmlIF::kMaxDepth; ++i) {
        text += "<n" + std::to_string(i) + ">";
    }
    text += "deep";
    for (std::size_t i = PPRP_XmlIF::kMaxDepth - 1; i >= 1; --i) {
        text += "</n" + std::to_string(i) + ">";
    }
    return text + "</vaxo_pfc_report>";
}

const std::string& Report(int64_t which)
{
    static const std::string small = OccurrenceReport(2000);
    static const std::string large = OccurrenceReport(20000);
    static const std::string nested = NestedReport();
    return which == 0 ? small : (which == 1 ? large : nested);
}

int Occurrences(int64_t which) { return which == 0 ? 2000 : (which == 1 ? 20000 : 0); }

void BM_LoadAndFind(benchmark::State& state)
{
    const std::string& text = Report(state.range(0));
    const int n = Occurrences(state.range(0));
    const auto fixed = [](double v) { return static_cast<int32_t>(v * 65536.0); };
    std::uint64_t allocations = 0;
    double heldMB = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        const std::uint64_t count = VX_AllocationCount();
        PFLC_XMLParser parser([&text](PPRP_XmlCallbacks& callbacks) {
            PPRP_ScanReportText(&callbacks, text.data(), text.size());
        });
        PFLC_ReportItem* item = nullptr;
        if (n > 0) {
            const bool found = parser.FindReportItems(0, kCode, fixed(10 + n - 1), fixed(20), fixed(40 + n - 1),
                                                      fixed(5), kFile, item);
            if (!found) {
                state.SkipWithError("the last occurrence was not found");
                break;
            }
        }
        benchmark::DoNotOptimize(item);
        allocations = VX_AllocationCount() - count;
        heldMB = static_cast<double>(mallinfo2().uordblks - before) / (1 << 20);
    }
    state.counters["allocs_per_load"] = static_cast<double>(allocations);
    state.counters["tree_MB"] = heldMB;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Libxml2(benchmark::State& state)
{
    const std::string& text = Report(state.range(0));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "report.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

// The locator's library is linked for its report parser alone: no plug-in
// object is ever made here.
class XCHG_Plugin;
XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }

// Argument: 0 = 2,000 occurrences, 1 = 20,000, 2 = nested to the bound.
BENCHMARK(BM_LoadAndFind)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Libxml2)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
