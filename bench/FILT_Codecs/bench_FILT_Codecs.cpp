// Image codecs against their reference implementations on the same data:
//  - a 4000 x 4000 CMYK JPEG decoded by FILT_DCTDecode through 16 KB
//    windows, and by libjpeg straight from memory (what djpeg -nosmooth runs);
//  - 100 A4 pages at 300 dpi in Group 4 decoded by FILT_CCITTFaxDecode, and
//    by libtiff (loaded at run time; skipped when it is absent).
#include "FILT/FILT_CCITTFaxDecode.h"
#include "FILT/FILT_CCITTFaxEncode.h"
#include "FILT/FILT_DCTDecode.h"
#include "FILT/FILT_FilterBuffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <jpeglib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr size_t kWindow = 16384;

// Runs a decoder over `data` with fixed windows; returns the output size.
size_t Drive(FILT_Filter& filter, const Bytes& data, Bytes& window)
{
    size_t pos = 0, total = 0;
    Bytes input(kWindow);
    for (;;)
    {
        const size_t n = std::min(kWindow, data.size() - pos);
        std::memcpy(input.data(), data.data() + pos, n);
        FILT_FilterBuffer in(input.data(), n, false);
        in.Produce(n);
        in.SetEndOfData(pos + n == data.size());
        for (;;)
        {
            FILT_FilterBuffer out(window.data(), window.size(), false);
            filter.ProcessBytes(in, out);
            total += static_cast<size_t>(out.GetWritePos() - out.GetStorageStart());
            if (out.IsEndOfData())
                return total;
            if (in.DataAvailable() == 0 && !in.IsEndOfData())
                break;
        }
        pos += n;
    }
}

// ---- JPEG -----------------------------------------------------------------

const Bytes& CmykJpeg()
{
    static const Bytes jpeg = [] {
        const int size = 4000;
        jpeg_compress_struct c;
        jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char* buffer = nullptr;
        unsigned long length = 0;
        jpeg_mem_dest(&c, &buffer, &length);
        c.image_width = size;
        c.image_height = size;
        c.input_components = 4;
        c.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 85, TRUE);
        jpeg_start_compress(&c, TRUE);
        Bytes row(static_cast<size_t>(size) * 4);
        uint32_t noise = 1;
        while (c.next_scanline < c.image_height)
        {
            const unsigned y = c.next_scanline;
            for (int x = 0; x < size; ++x)
                for (int k = 0; k < 4; ++k)
                {
                    noise = noise * 1103515245u + 12345u;
                    row[static_cast<size_t>(x * 4 + k)] =
                        static_cast<uint8_t>((x * (k + 1) / 16 + y / (k + 2) + ((noise >> 16) & 15)) & 255);
                }
            JSAMPROW p = row.data();
            jpeg_write_scanlines(&c, &p, 1);
        }
        jpeg_finish_compress(&c);
        Bytes out(buffer, buffer + length);
        jpeg_destroy_compress(&c);
        std::free(buffer);
        return out;
    }();
    return jpeg;
}

void BM_JpegCmyk4000_Filter(benchmark::State& state)
{
    const Bytes& jpeg = CmykJpeg();
    Bytes window(kWindow);
    for (auto _ : state)
    {
        FILT_DCTDecode decoder;
        benchmark::DoNotOptimize(Drive(decoder, jpeg, window));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4000 * 4000 * 4);
}

void BM_JpegCmyk4000_Libjpeg(benchmark::State& state)
{
    const Bytes& jpeg = CmykJpeg();
    Bytes row(4000 * 4);
    for (auto _ : state)
    {
        jpeg_decompress_struct d;
        jpeg_error_mgr err;
        d.err = jpeg_std_error(&err);
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, jpeg.data(), jpeg.size());
        jpeg_read_header(&d, TRUE);
        d.do_fancy_upsampling = FALSE;
        jpeg_start_decompress(&d);
        while (d.output_scanline < d.output_height)
        {
            JSAMPROW p = row.data();
            jpeg_read_scanlines(&d, &p, 1);
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4000 * 4000 * 4);
}

// ---- CCITT Group 4 ----------------------------------------------------------

constexpr int kPageWidth = 2480;   // A4 at 300 dpi
constexpr int kPageHeight = 3508;
constexpr int kPages = 100;

// A page of text-like blocks: lines of glyph-sized blobs with word gaps.
Bytes MakePage(uint32_t seed)
{
    const size_t stride = (kPageWidth + 7) / 8;
    Bytes page(stride * kPageHeight, 0);
    uint32_t r = seed;
    auto next = [&r] { return r = r * 1664525u + 1013904223u; };
    for (int line = 300; line + 40 < kPageHeight - 300; line += 50)
    {
        for (int x = 250; x < kPageWidth - 250;)
        {
            const int w = 10 + static_cast<int>(next() >> 28);
            const int h = 20 + static_cast<int>((next() >> 28) & 15);
            for (int y = line + 36 - h; y < line + 36; ++y)
                for (int xx = x; xx < x + w; ++xx)
                    if (((xx + y) & 3) != 0 || (next() & 0x100000))
                        page[static_cast<size_t>(y) * stride + static_cast<size_t>(xx / 8)] |= static_cast<uint8_t>(0x80 >> (xx % 8));
            x += w + 4 + ((next() >> 29) == 0 ? 30 : 0);
        }
    }
    return page;
}

const Bytes& G4Page()
{
    static const Bytes coded = [] {
        const Bytes page = MakePage(7);
        FILT_CCITTFaxEncode encoder;
        encoder.SetParameters(-1, false, false, true, true, kPageHeight, kPageWidth);
        Bytes window(kWindow), out;
        size_t pos = 0;
        for (bool done = false; !done;)
        {
            const size_t n = std::min(kWindow, page.size() - pos);
            FILT_FilterBuffer in(const_cast<uint8_t*>(page.data()) + pos, n, false);
            in.Produce(n);
            in.SetEndOfData(pos + n == page.size());
            FILT_FilterBuffer o(window.data(), window.size(), false);
            encoder.ProcessBytes(in, o);
            out.insert(out.end(), window.data(), o.GetWritePos());
            pos += static_cast<size_t>(in.GetReadPos() - in.GetStorageStart());
            done = o.IsEndOfData();
        }
        return out;
    }();
    return coded;
}

void BM_G4Pages100_Filter(benchmark::State& state)
{
    const Bytes& coded = G4Page();
    Bytes window(kWindow);
    for (auto _ : state)
        for (int page = 0; page < kPages; ++page)
        {
            FILT_CCITTFaxDecode decoder;
            decoder.SetParameters(-1, false, false, true, true, 0, kPageWidth);
            benchmark::DoNotOptimize(Drive(decoder, coded, window));
        }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPages, benchmark::Counter::kIsRate);
}

void BM_G4Pages100_Encode(benchmark::State& state)
{
    const Bytes page = MakePage(7);
    Bytes window(kWindow);
    for (auto _ : state)
    {
        FILT_CCITTFaxEncode encoder;
        encoder.SetParameters(-1, false, false, true, true, kPageHeight, kPageWidth);
        benchmark::DoNotOptimize(Drive(encoder, page, window));
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// libtiff through its C interface, loaded at run time.
struct Libtiff
{
    using Open = void* (*)(const char*, const char*);
    using ReadStrip = long (*)(void*, uint32_t, void*, long);
    using Close = void (*)(void*);
    using Handler = void* (*)(void*);
    Open open = nullptr;
    ReadStrip read = nullptr;
    Close close = nullptr;
    bool ok = false;

    Libtiff()
    {
        void* lib = dlopen("libtiff.so.6", RTLD_NOW);
        if (!lib)
            return;
        open = reinterpret_cast<Open>(dlsym(lib, "TIFFOpen"));
        read = reinterpret_cast<ReadStrip>(dlsym(lib, "TIFFReadEncodedStrip"));
        close = reinterpret_cast<Close>(dlsym(lib, "TIFFClose"));
        if (auto setWarning = reinterpret_cast<Handler>(dlsym(lib, "TIFFSetWarningHandler")))
            setWarning(nullptr);
        ok = open && read && close;
    }
};

void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A temporary file, removed at exit.
struct TempFile
{
    std::string path;
    ~TempFile()
    {
        if (!path.empty())
            unlink(path.c_str());
    }
};

// One-strip Group 4 TIFF of the page.
std::string G4TiffFile()
{
    static const TempFile file{[] {
        const Bytes& coded = G4Page();
        const uint32_t tags[][3] = {{256, 4, kPageWidth}, {257, 4, kPageHeight}, {258, 3, 1}, {259, 3, 4},
                                    {262, 3, 0},          {273, 4, 0},           {277, 3, 1}, {278, 4, kPageHeight},
                                    {279, 4, 0},          {293, 4, 0}};
        const uint32_t count = sizeof tags / sizeof tags[0];
        Bytes file = {'I', 'I', 42, 0};
        Put32(file, 8);
        Put16(file, count);
        for (const auto& t : tags)
        {
            Put16(file, t[0]);
            Put16(file, t[1]);
            Put32(file, 1);
            uint32_t value = t[2];
            if (t[0] == 273)
                value = 8 + 2 + 12 * count + 4;
            if (t[0] == 279)
                value = static_cast<uint32_t>(coded.size());
            if (t[1] == 3)
            {
                Put16(file, value);
                Put16(file, 0);
            }
            else
            {
                Put32(file, value);
            }
        }
        Put32(file, 0);
        file.insert(file.end(), coded.begin(), coded.end());
        char name[] = "/tmp/vxbenchg4XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return std::string();
        if (write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()))
            name[0] = '\0';
        close(fd);
        return std::string(name);
    }()};
    return file.path;
}

void BM_G4Pages100_Libtiff(benchmark::State& state)
{
    static Libtiff tiff;
    const std::string path = G4TiffFile();
    if (!tiff.ok || path.empty())
    {
        state.SkipWithError("libtiff.so.6 not available");
        return;
    }
    void* handle = tiff.open(path.c_str(), "r");
    if (!handle)
    {
        state.SkipWithError("libtiff cannot open the page");
        return;
    }
    Bytes page(static_cast<size_t>((kPageWidth + 7) / 8) * kPageHeight);
    for (auto _ : state)
        for (int i = 0; i < kPages; ++i)
            benchmark::DoNotOptimize(tiff.read(handle, 0, page.data(), static_cast<long>(page.size())));
    tiff.close(handle);
    state.counters["pages"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPages, benchmark::Counter::kIsRate);
}
}  // namespace

BENCHMARK(BM_JpegCmyk4000_Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegCmyk4000_Libjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_G4Pages100_Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_G4Pages100_Libtiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_G4Pages100_Encode)->Unit(benchmark::kMillisecond);
