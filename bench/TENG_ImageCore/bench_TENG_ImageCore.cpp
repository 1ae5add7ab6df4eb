// The trap engine's image core decoding a 10000 x 10000 CMYK Flate image to
// its raster at the engine's 100 dpi (the image placed over 720 x 720 units,
// so the raster is sub-sampled to 1000 x 1000 while it is inflated), beside
// zlib alone inflating the same stream and MuPDF rendering the image's page
// at 100 dpi. Counters: MB/s of decoded samples (400 MB per run), "x_zlib"
// and "x_mutool", the core's time over the other's in the same run (CPU
// seconds, children included for mutool), "allocs" per run and "peak_MB",
// the process's peak resident size after the core's runs, "core_peak_MB"
// what they added to the peak of the compressed stream held in memory.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/VX_AllocCount.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "testsupport/VX_TestPdf.h"

namespace {

constexpr uint32_t kSide = 10000;
constexpr double kUnits = 720.0;
constexpr double kDecodedBytes = double(kSide) * kSide * 4;

// Rows of slowly varying CMYK, deflated row by row (never held whole).
const std::string& CompressedImage()
{
    static const std::string bytes = [] {
        std::string out;
        z_stream z{};
        deflateInit(&z, 6);
        std::vector<unsigned char> row(kSide * 4), chunk(1 << 20);
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                row[x * 4 + 0] = static_cast<unsigned char>(x / 40);
                row[x * 4 + 1] = static_cast<unsigned char>(y / 40);
                row[x * 4 + 2] = static_cast<unsigned char>((x * 7 + y * 3) >> 6);
                row[x * 4 + 3] = static_cast<unsigned char>(((x ^ y) & 15) * 4);
            }
            z.next_in = row.data();
            z.avail_in = static_cast<uInt>(row.size());
            const int flush = y + 1 == kSide ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = chunk.data();
                z.avail_out = static_cast<uInt>(chunk.size());
                deflate(&z, flush);
                out.append(reinterpret_cast<char*>(chunk.data()), chunk.size() - z.avail_out);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        return out;
    }();
    return bytes;
}

double CpuNow()
{
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return sec(self.ru_utime) + sec(self.ru_stime) + sec(children.ru_utime) + sec(children.ru_stime);
}

double Seconds(const std::function<void()>& run)
{
    const double t0 = CpuNow();
    run();
    return CpuNow() - t0;
}

double PeakMB()
{
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    return static_cast<double>(self.ru_maxrss) / 1024.0;
}

void InflateAll()
{
    const std::string& in = CompressedImage();
    z_stream z{};
    inflateInit(&z);
    std::vector<unsigned char> out(1 << 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        benchmark::DoNotOptimize(out.data());
    }
    inflateEnd(&z);
}

double ZlibSeconds()
{
    static const double best = [] {
        double t = 1e9;
        for (int k = 0; k < 2; ++k)
            t = std::min(t, Seconds(InflateAll));
        return t;
    }();
    return best;
}

// MuPDF's net seconds for the image page at 100 dpi (less an empty page);
// 0 without mutool.
double MutoolSeconds()
{
    static const double net = [] {
        if (std::system("mutool -v > /dev/null 2>&1") != 0)
            return 0.0;
        const char* tmp = std::getenv("TMPDIR");
        const std::string pdf =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/teng_image_bench_" + std::to_string(getpid()) + ".pdf";
        const std::string content = "q 720 0 0 720 0 0 cm /Im1 Do Q";
        std::ofstream(pdf, std::ios::binary) << VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 720 720] /Resources << /XObject << /Im1 4 0 R >> >> "
            "/Contents 5 0 R >>",
            VX_PdfStream("/Type /XObject /Subtype /Image /Width 10000 /Height 10000 /BitsPerComponent 8 "
                         "/ColorSpace /DeviceCMYK /Filter /FlateDecode",
                         CompressedImage()),
            VX_PdfStream("", content),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 720 720] /Contents 7 0 R >>",
            VX_PdfStream("", ""),
        });
        auto draw = [&](int page) {
            return Seconds([&] {
                (void)!std::system(("mutool draw -q -r 100 -c cmyk -F pam -o /dev/null '" + pdf + "' " +
                                    std::to_string(page) + " 2>/dev/null")
                                       .c_str());
            });
        };
        double image = 1e9, empty = 1e9;
        for (int k = 0; k < 2; ++k) {
            image = std::min(image, draw(1));
            empty = std::min(empty, draw(2));
        }
        std::remove(pdf.c_str());
        return std::max(image - empty, 1e-9);
    }();
    return net;
}

void BM_ImageCoreRaster(benchmark::State& state)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string& compressed = CompressedImage();
    const GLOB_Object image = doc.NewStream(
        GLOB_StreamData(compressed.data(), static_cast<uint32_t>(compressed.size()), GLOB_SourceModeReference,
                        doc.ParseObject("/FlateDecode", 0), GLOB_Object()),
        doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 10000 /Height 10000 /BitsPerComponent 8 "
                        "/ColorSpace /DeviceCMYK /Filter /FlateDecode >>",
                        0));
    CPDF_GraphicsState graphics;
    graphics.SetCTM(GRPH_Matrix(kUnits, 0, 0, kUnits, 0, 0));
    const CPDE_Element element =
        CPDE_Element::MakeImageXObject("Im1", image, graphics, CPDF_MarkList(), CPDF_ResourcesDict());
    const std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black"};
    const std::vector<CPDF_ColorSpace> spaces(4, CPDF_ColorSpace::MakeDeviceCMYK());
    std::vector<CPDF_Color> colors(4, CPDF_Color(4));
    // The peak with the compressed stream alone, then with the core's runs.
    const double peakBefore = PeakMB();
    double total = 0;
    uint64_t allocations = 0;
    uint32_t width = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        total += Seconds([&] {
            iTENG_ImageProcessorCore core(names, spaces, colors, element, 100.0);
            core.LoadRaster();
            width = core.GetRasterWidth();
            benchmark::DoNotOptimize(core.GetRaster().data());
        });
        allocations += VX_AllocationCount() - before;
    }
    const double peakAfter = PeakMB();
    const double zlib = ZlibSeconds(), mutool = MutoolSeconds();
    const double run = total / static_cast<double>(state.iterations());
    state.counters["MB/s"] = kDecodedBytes / 1e6 / run;
    state.counters["zlib_MB/s"] = kDecodedBytes / 1e6 / zlib;
    state.counters["x_zlib"] = run / zlib;
    state.counters["x_mutool"] = mutool > 0 ? run / mutool : 0;
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = peakAfter;
    state.counters["core_peak_MB"] = peakAfter - peakBefore;
    state.counters["stream_MB"] = static_cast<double>(compressed.size()) / 1e6;
    state.counters["raster_width"] = width;
}
BENCHMARK(BM_ImageCoreRaster)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
