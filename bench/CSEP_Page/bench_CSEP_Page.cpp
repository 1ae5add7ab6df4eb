// A generated A4 page of 2,000 painted objects (flat fills in CMYK, gray and
// two spot inks with and without overprint, image XObjects, forms and
// clipped shadings) separated into six plate pages through the stand-in
// host, in memory and through temporary files, beside Ghostscript's tiffsep
// separation of the same page at 150 dpi.
//
// Counters: ms per page and heap allocations per painted object. The ratio
// asked for is BM_SeparateInMemory's time over BM_GhostscriptTiffsep's. One
// iteration each.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"

namespace {

constexpr int kObjects = 2000;

std::string Stream(const std::string& dict, const std::string& bytes)
{
    return "<< " + dict + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

std::string MakePdf(const std::vector<std::string>& objects)
{
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char line[32];
    for (size_t offset : offsets) {
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Objects 1 to 4: catalog, pages, page, content; then 8 images and 8 forms.
std::string GeneratePage()
{
    const std::string gold =
        "[/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.3 0.9 0.1] /N 1 >>]";
    const std::string violet =
        "[/Separation /Violet /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.6 0.8 0 0] /N 1 >>]";
    std::string xobjects;
    std::vector<std::string> extra;
    for (int k = 0; k < 8; ++k) {
        std::string samples;
        for (int i = 0; i < 16 * 16; ++i)
            samples += std::string{static_cast<char>((i * 7 + k * 31) & 0xff), static_cast<char>((i * 3) & 0xff),
                                   static_cast<char>(k * 30), static_cast<char>(i & 0x3f)};
        extra.push_back(Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceCMYK "
                               "/BitsPerComponent 8",
                               samples));
        xobjects += " /Im" + std::to_string(k) + " " + std::to_string(5 + k) + " 0 R";
    }
    for (int k = 0; k < 8; ++k) {
        std::string content;
        for (int i = 0; i < 10; ++i)
            content += "0." + std::to_string(k) + " 0." + std::to_string(i) + " 0 0 k " + std::to_string(i * 2) +
                       " 0 2 20 re f ";
        content += "/Gold cs 0.5 sc 0 0 20 5 re f";
        extra.push_back(Stream("/Type /XObject /Subtype /Form /BBox [0 0 20 20] /Resources << /ColorSpace << /Gold " +
                                   gold + " >> >>",
                               content));
        xobjects += " /Fm" + std::to_string(k) + " " + std::to_string(13 + k) + " 0 R";
    }
    std::string content;
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i * 37) % 560, y = (i * 53) % 800;
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        switch (i % 8) {
        case 0: content += "0.1 0.2 0.3 0.4 k " + at + " 30 20 re f\n"; break;
        case 1: content += "q /OP gs 0 0.5 0 0 k " + at + " 20 20 re f Q\n"; break;
        case 2: content += "0.3 g " + at + " 25 10 re f\n"; break;
        case 3: content += "/Gold cs 0.7 sc " + at + " 15 15 re f\n"; break;
        case 4: content += "q /OP gs /Violet cs 1 sc " + at + " 15 25 re f Q\n"; break;
        case 5: content += "q 30 0 0 30 " + at + " cm /Im" + std::to_string((i / 8) % 8) + " Do Q\n"; break;
        case 6: content += "q 1 0 0 1 " + at + " cm /Fm" + std::to_string((i / 8) % 8) + " Do Q\n"; break;
        default: content += "q " + at + " 30 30 re W n /Sh sh Q\n"; break;
        }
    }
    const std::string resources =
        "<< /ExtGState << /OP << /op true /OP true /OPM 1 >> >> /ColorSpace << /Gold " + gold + " /Violet " +
        violet + " >> /XObject <<" + xobjects +
        " >> /Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 595 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0.5 0 0.2] /N 1 >> /Extend [true true] >> >> >>";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources " + resources + " /Contents 4 0 R >>",
        Stream("", content)};
    objects.insert(objects.end(), extra.begin(), extra.end());
    return MakePdf(objects);
}

struct PageBenchHost {
    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::string path;
    PageBenchHost()
    {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_CSEP_Page-" + std::to_string(::getpid()) + ".pdf";
        std::ofstream(path, std::ios::binary) << GeneratePage();
    }
    ~PageBenchHost()
    {
        std::remove(path.c_str());
        COSF_ResetPDFLibrary();
    }
};

PageBenchHost& Host()
{
    static PageBenchHost host;
    return host;
}

void Separate(benchmark::State& state, bool tempFiles)
{
    PageBenchHost& host = Host();
    CPDF_Doc source = CPDF_NewPDFLDoc();
    source.Open(GFIL_FileSpec(host.path), COSF_OpenWritable, "");
    for (auto _ : state) {
        CPDF_Doc target = CPDF_NewPDFLDoc();
        target.Create();
        const uint64_t before = VX_AllocationCount();
        {
            CSEP_SepJobContext job;
            job.Init(target, {"Gold", "Violet"});
            job.SetUseTempFiles(tempFiles ? 1 : 0);
            CSEP_PDFSeparator separator;
            separator.SetJobContext(job);
            std::vector<GLOB_Object> plates;
            separator.Separate(source.GetPage(0), 0, plates);
            benchmark::DoNotOptimize(plates.data());
        }
        state.counters["allocs/object"] =
            static_cast<double>(VX_AllocationCount() - before) / static_cast<double>(kObjects);
        state.PauseTiming();
        target.Close();
        state.ResumeTiming();
    }
    source.Close();
}

void BM_SeparateInMemory(benchmark::State& state) { Separate(state, false); }
void BM_SeparateViaTempFiles(benchmark::State& state) { Separate(state, true); }

void BM_GhostscriptTiffsep(benchmark::State& state)
{
    PageBenchHost& host = Host();
    if (std::system("command -v gs >/dev/null 2>&1") != 0) {
        state.SkipWithError("gs is not installed");
        return;
    }
    const std::string out = host.path + ".tif";
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r150 -sOutputFile='" + out +
                                "' '" + host.path + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("gs failed");
            return;
        }
    }
    const std::string base = out.substr(0, out.size() - 4);
    std::remove(out.c_str());
    for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Violet"})
        std::remove((base + "(" + ink + ").tif").c_str());
}

}  // namespace

BENCHMARK(BM_SeparateInMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparateViaTempFiles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GhostscriptTiffsep)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
