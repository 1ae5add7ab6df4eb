// JPEG decoder and encoder: pixels against djpeg (and libjpeg itself for
// CMYK), any split of input and output, the resolution marker, truncated and
// damaged data, and the encoder's parameters.
#include "FILT/FILT_DCTDecode.h"
#include "FILT/FILT_DCTEncode.h"
#include "FILT/FILT_FilterPipe.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"

#include "FILT_CodecTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <jpeglib.h>
#include <sstream>

using namespace codec_test;

namespace
{
struct Image
{
    int width = 0;
    int height = 0;
    int components = 0;
    Bytes samples;  // interleaved, row by row
};

// Smooth gradients with a little noise and a hard edge: enough detail for
// every table to matter, smooth enough for a meaningful PSNR.
Image MakeImage(int width, int height, int components, uint32_t seed)
{
    Image image{width, height, components, Bytes(static_cast<size_t>(width * height * components))};
    Random random(seed);
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
            {
                int v = (x * 255 / std::max(1, width - 1) * (c + 1) + y * 255 / std::max(1, height - 1) * (3 - c % 3)) / 4;
                if (x > width / 2 && y > height / 2)
                    v = 255 - v;
                v += random.Below(9) - 4;
                image.samples[i++] = static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
    return image;
}

void WritePnm(const std::string& path, const Image& image)
{
    std::ostringstream header;
    header << (image.components == 1 ? "P5" : "P6") << "\n" << image.width << " " << image.height << "\n255\n";
    const std::string h = header.str();
    Bytes file(h.begin(), h.end());
    file.insert(file.end(), image.samples.begin(), image.samples.end());
    WriteFile(path, file);
}

Image ReadPnm(const std::string& path)
{
    const Bytes file = ReadFile(path);
    Image image;
    std::string text(file.begin(), file.end());
    std::istringstream in(text);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    image.components = magic == "P5" ? 1 : 3;
    const size_t start = static_cast<size_t>(in.tellg()) + 1;
    image.samples.assign(file.begin() + static_cast<long>(start), file.end());
    return image;
}

// A JPEG written by libjpeg itself; CMYK gets libjpeg's Adobe marker.
Bytes LibjpegEncode(const Image& image, J_COLOR_SPACE space, int quality, bool progressive = false)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(image.width);
    c.image_height = static_cast<JDIMENSION>(image.height);
    c.input_components = image.components;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(image.samples.data() + c.next_scanline * static_cast<size_t>(image.width * image.components));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    free(buffer);
    return out;
}

// Decoded by libjpeg itself with plain upsampling, as the filter decodes.
Image LibjpegDecode(const Bytes& data)
{
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, data.data(), data.size());
    jpeg_read_header(&d, TRUE);
    d.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&d);
    Image image{static_cast<int>(d.output_width), static_cast<int>(d.output_height), d.output_components, {}};
    image.samples.resize(static_cast<size_t>(image.width * image.height * image.components));
    while (d.output_scanline < d.output_height)
    {
        JSAMPROW row = image.samples.data() + d.output_scanline * static_cast<size_t>(image.width * image.components);
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return image;
}

double Psnr(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size() || a.empty())
        return 0.0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    if (sum == 0)
        return 99.0;
    return 10.0 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(a.size())));
}

void Configure(FILT_DCTEncode& encoder, const Image& image)
{
    encoder.SetColors(image.components);
    encoder.SetColumns(image.width);
    encoder.SetRows(image.height);
}

Bytes EncodeOurs(FILT_DCTEncode& encoder, const Image& image, size_t inSlice = 1 << 20, size_t outSlice = 1 << 20)
{
    const RunResult r = RunFilter(encoder, image.samples, inSlice, outSlice);
    EXPECT_TRUE(r.ended);
    return r.output;
}
}  // namespace

TEST(FILT_DCT, DecodesLikeDjpegInAnySplit)
{
    if (!HaveTool("cjpeg") || !HaveTool("djpeg"))
        GTEST_SKIP() << "cjpeg/djpeg not installed";
    TempDir dir;
    struct Case
    {
        const char* name;
        int components;
        const char* options;
    };
    const Case cases[] = {{"gray", 1, "-quality 80"},
                          {"rgb 2x2 sampling", 3, "-quality 75"},
                          {"rgb with restart markers", 3, "-quality 90 -restart 1 -sample 2x1"},
                          {"progressive", 3, "-progressive"}};
    for (const Case& c : cases)
    {
        WritePnm(dir.File("in.pnm"), MakeImage(61, 37, c.components, 3));
        ASSERT_EQ(RunCommand(std::string("cjpeg ") + c.options + " -outfile " + dir.File("a.jpg") + " " + dir.File("in.pnm")), 0);
        ASSERT_EQ(RunCommand("djpeg -nosmooth -pnm -outfile " + dir.File("a.pnm") + " " + dir.File("a.jpg")), 0);
        const Bytes jpeg = ReadFile(dir.File("a.jpg"));
        const Image expected = ReadPnm(dir.File("a.pnm"));
        for (auto [in, out] : {std::pair<size_t, size_t>{1 << 20, 1 << 20}, {1, 1}, {7, 100}})
        {
            FILT_DCTDecode decoder;
            const RunResult r = RunFilter(decoder, jpeg, in, out);
            EXPECT_TRUE(r.ended) << c.name;
            EXPECT_FALSE(r.stalled) << c.name;
            EXPECT_EQ(r.output, expected.samples) << c.name << " split " << in << "/" << out;
        }
    }

    // CMYK with libjpeg's Adobe marker; libjpeg itself is the oracle.
    const Image cmyk = MakeImage(45, 29, 4, 8);
    const Bytes jpeg = LibjpegEncode(cmyk, JCS_CMYK, 85);
    const Image expected = LibjpegDecode(jpeg);
    ASSERT_EQ(expected.components, 4);
    for (size_t slice : {size_t(1) << 20, size_t(1)})
    {
        FILT_DCTDecode decoder;
        const RunResult r = RunFilter(decoder, jpeg, slice, slice);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.output, expected.samples) << "cmyk split " << slice;
    }
}

TEST(FILT_DCT, BytesBehindTheImageStayUnread)
{
    const Bytes jpeg = LibjpegEncode(MakeImage(20, 20, 3, 1), JCS_RGB, 75);
    Bytes data = jpeg;
    data.insert(data.end(), {'t', 'a', 'i', 'l'});
    for (auto [in, out] : {std::pair<size_t, size_t>{1 << 20, 1 << 20}, {1, 3}, {5, 1 << 20}})
    {
        FILT_DCTDecode decoder;
        const RunResult r = RunFilter(decoder, data, in, out);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.consumed, jpeg.size()) << "split " << in << "/" << out;
        EXPECT_EQ(r.output.size(), 20u * 20 * 3);
    }
}

TEST(FILT_DCT, TruncatedAndDamagedData)
{
    const Image image = MakeImage(160, 120, 3, 2);
    const Bytes jpeg = LibjpegEncode(image, JCS_RGB, 75);
    ASSERT_GT(jpeg.size(), 1500u);  // the cut below lies in the scan data

    // Cut inside the scan: ends on the added end-of-image markers, with
    // libjpeg's warning, and every line comes out.
    for (size_t slice : {size_t(1) << 20, size_t(1)})
    {
        VX_LogCapture log;
        FILT_DCTDecode decoder;
        const RunResult r = RunFilter(decoder, Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 2 / 3)), slice, 1000);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.output.size(), image.samples.size());
        ASSERT_GE(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_WARNING);
    }

    // Cut inside a table segment: no further progress is possible.
    {
        FILT_DCTDecode decoder;
        std::string text;
        EXPECT_EQ(ErrorCode([&] { RunFilter(decoder, Bytes(jpeg.begin(), jpeg.begin() + 300), 7, 1000); }, &text), 1130009);
        EXPECT_EQ(text, "Insufficient data passed to JPEG decoder. Expecting 0 lines, decoded: 0");
    }

    // Not JPEG at all, or nothing: libjpeg's error, logged, and again on the
    // next call.
    const Bytes notJpeg = {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'};
    for (const Bytes& bad : {notJpeg, Bytes{}})
    {
        VX_LogCapture log;
        FILT_DCTDecode decoder;
        EXPECT_EQ(ErrorCode([&] { RunFilter(decoder, bad, 1 << 20, 1 << 20); }), 1130009);
        EXPECT_EQ(ErrorCode([&] { RunFilter(decoder, bad, 1 << 20, 1 << 20); }), 1130009);
        ASSERT_GE(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
    }
}

// A progressive JPEG of the image whose frame header then declares another size.
Bytes ProgressiveWithDeclaredSize(const Image& image, uint16_t width, uint16_t height)
{
    Bytes out = LibjpegEncode(image, JCS_RGB, 75, true);
    for (size_t i = 2; i + 9 < out.size(); ++i)
        if (out[i] == 0xFF && out[i + 1] == 0xC2)  // SOF2: length, precision, height, width
        {
            out[i + 5] = static_cast<uint8_t>(height >> 8);
            out[i + 6] = static_cast<uint8_t>(height);
            out[i + 7] = static_cast<uint8_t>(width >> 8);
            out[i + 8] = static_cast<uint8_t>(width);
            return out;
        }
    ADD_FAILURE() << "no SOF2 marker";
    return out;
}

TEST(FILT_DCT, FramesNeedingMoreThanTheMemoryLimitAreRefusedUpFront)
{
    struct DefaultLimitAfterwards {
        ~DefaultLimitAfterwards() { FILT_DCTDecode::SetMemoryLimit(0); }
    } restore;
    // The limit is a setting: a 64 x 64 image (some 12 KB of coefficients)
    // passes under the default and is refused under 4 KB.
    const Image image = MakeImage(64, 64, 3, 6);
    const Bytes small = ProgressiveWithDeclaredSize(image, 64, 64);
    const Image expected = LibjpegDecode(small);
    FILT_DCTDecode::SetMemoryLimit(4096);
    {
        FILT_DCTDecode decoder;
        std::string text;
        // Checked first: without the limit the huge frame below would be allocated.
        ASSERT_EQ(ErrorCode([&] { RunFilter(decoder, small, 1 << 20, 1 << 20); }, &text), 1130009);
        EXPECT_EQ(text.rfind("JPEG image of 64 x 64 needs ", 0), 0u) << text;
    }
    FILT_DCTDecode::SetMemoryLimit(0);
    EXPECT_EQ(FILT_DCTDecode::GetMemoryLimit(), uint64_t(1) << 30);

    // Some 700 bytes declaring 16400 x 64520 pixels: libjpeg would keep the
    // coefficients of the whole image, about 3.2 GB (4:2:0, 128 bytes a block).
    const Bytes huge = ProgressiveWithDeclaredSize(MakeImage(16, 16, 3, 5), 16400, 64520);
    ASSERT_LT(huge.size(), 1000u);
    {
        // Handed over without its end, so that nothing but the header is asked for.
        FILT_DCTDecode decoder;
        Bytes data = huge;
        FILT_FilterBuffer in(data.data(), data.size(), false);
        in.Produce(data.size());
        std::vector<uint8_t> storage(1 << 16);
        FILT_FilterBuffer out(storage.data(), storage.size(), false);
        std::string text;
        EXPECT_EQ(ErrorCode([&] { decoder.ProcessBytes(in, out); }, &text), 1130009);
        EXPECT_EQ(text.rfind("JPEG image of 16400 x 64520 needs 3", 0), 0u) << text;
        EXPECT_NE(text.find(" bytes of memory, more than the limit of 1073741824"), std::string::npos) << text;
        EXPECT_EQ(out.GetWritePos(), out.GetStorageStart());
    }

    FILT_DCTDecode decoder;
    const RunResult r = RunFilter(decoder, small, 1 << 20, 1 << 20);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.output, expected.samples);
}

TEST(FILT_DCT, EncodedImagesDecodeCloseToTheSource)
{
    const bool haveDjpeg = HaveTool("djpeg");
    TempDir dir;
    for (int components : {1, 3, 4})
    {
        const Image image = MakeImage(70, 33, components, 11);
        for (auto [in, out] : {std::pair<size_t, size_t>{1 << 20, 1 << 20}, {1, 1024}, {13, 1500}})
        {
            FILT_DCTEncode encoder;
            Configure(encoder, image);
            const Bytes jpeg = EncodeOurs(encoder, image, in, out);
            const Image decoded = LibjpegDecode(jpeg);
            EXPECT_GT(Psnr(decoded.samples, image.samples), 30.0) << components << " components";

            FILT_DCTDecode decoder;
            EXPECT_EQ(RunFilter(decoder, jpeg, 3, 5).output, decoded.samples);
        }
        if (haveDjpeg && components != 4)
        {
            FILT_DCTEncode encoder;
            Configure(encoder, image);
            WriteFile(dir.File("ours.jpg"), EncodeOurs(encoder, image));
            ASSERT_EQ(RunCommand("djpeg -pnm -outfile " + dir.File("ours.pnm") + " " + dir.File("ours.jpg")), 0);
            EXPECT_GT(Psnr(ReadPnm(dir.File("ours.pnm")).samples, image.samples), 30.0);
        }
    }
}

TEST(FILT_DCT, EncoderWaitsAndFailsOnShortInput)
{
    const Image image = MakeImage(16, 16, 1, 4);
    FILT_DCTEncode encoder;
    Configure(encoder, image);
    EXPECT_EQ(encoder.GetSizeHint(), 1024u);

    // Less than 1024 bytes of output space: nothing happens.
    Bytes storage(1023);
    Bytes samples = image.samples;
    FILT_FilterBuffer in(samples.data(), samples.size(), false);
    in.Produce(samples.size());
    FILT_FilterBuffer out(storage.data(), storage.size(), false);
    encoder.ProcessBytes(in, out);
    EXPECT_EQ(out.GetWritePos(), out.GetStorageStart());
    EXPECT_EQ(in.DataAvailable(), samples.size());

    // Three rows and a half, then the end of the data.
    FILT_DCTEncode shortInput;
    Configure(shortInput, image);
    std::string text;
    EXPECT_EQ(ErrorCode([&] { RunFilter(shortInput, Bytes(image.samples.begin(), image.samples.begin() + 56), 1 << 20, 1 << 20); }, &text),
              1130010);
    EXPECT_EQ(text, "Insufficient data passed to JPEG encoder. Expecting 16 lines, received 3");

    // Parameters libjpeg refuses.
    FILT_DCTEncode bad;
    bad.SetColors(3);
    bad.SetColumns(0);
    bad.SetRows(5);
    EXPECT_EQ(ErrorCode([&] { RunFilter(bad, Bytes(30), 1 << 20, 1 << 20); }), 1130010);
}

TEST(FILT_DCT, ResolutionMarker)
{
    const Image image = MakeImage(24, 8, 3, 6);
    FILT_DCTEncode encoder;
    Configure(encoder, image);
    encoder.SetResolution(300, -72);
    const Bytes jpeg = EncodeOurs(encoder, image);

    // SOI, JFIF APP0, then the resolution marker.
    ASSERT_GT(jpeg.size(), 60u);
    const size_t app0Length = static_cast<size_t>(jpeg[4] << 8 | jpeg[5]);
    const size_t at = 4 + app0Length;
    ASSERT_EQ(jpeg[2], 0xFF);
    ASSERT_EQ(jpeg[3], 0xE0);
    const Bytes expected = {0xFF, 0xE1, 0x00, 0x22, 'V', 'a', 'x', 'o', 'L', 'u', 'm', 'b', 'r', 'a', ':', 'r', 'e',
                            's',  'o',  'l',  'u',  't', 'i', 'o', 'n', 0,   0,   0,   0x2C, 0x01, 0, 0, 0xB8, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Bytes(jpeg.begin() + static_cast<long>(at), jpeg.begin() + static_cast<long>(at + expected.size())), expected);

    FILT_DCTDecode decoder;
    decoder.SetReportParameters(true);
    RunFilter(decoder, jpeg, 1, 1 << 20);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(decoder.GetResolution(&x, &y));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, -72);

    // The search looks at the first APP1 marker only, and needs the key and
    // 32 bytes.
    Bytes good(expected.begin() + 4, expected.end());
    Bytes shortOne(good.begin(), good.end() - 1);
    Bytes otherKey = good;
    otherKey[0] = 'W';
    auto marker = [](Bytes& data, int code, jpeg_saved_marker_ptr next) {
        jpeg_marker_struct m{};
        m.next = next;
        m.marker = static_cast<UINT8>(code);
        m.original_length = static_cast<unsigned>(data.size());
        m.data_length = static_cast<unsigned>(data.size());
        m.data = data.data();
        return m;
    };
    jpeg_marker_struct goodAlone = marker(good, JPEG_APP0 + 1, nullptr);
    jpeg_marker_struct app0First = marker(otherKey, JPEG_APP0, &goodAlone);
    jpeg_marker_struct shortAlone = marker(shortOne, JPEG_APP0 + 1, nullptr);
    jpeg_marker_struct otherAlone = marker(otherKey, JPEG_APP0 + 1, nullptr);
    jpeg_marker_struct otherThenGood = marker(otherKey, JPEG_APP0 + 1, &goodAlone);
    EXPECT_TRUE(FILT_DCTDecode::FindResolution(&goodAlone, nullptr, &y));
    EXPECT_TRUE(FILT_DCTDecode::FindResolution(&app0First, &x, nullptr));
    EXPECT_FALSE(FILT_DCTDecode::FindResolution(&shortAlone, &x, &y));
    EXPECT_FALSE(FILT_DCTDecode::FindResolution(&otherAlone, &x, &y));
    EXPECT_FALSE(FILT_DCTDecode::FindResolution(&otherThenGood, &x, &y));
}

TEST(FILT_DCT, EncoderParameters)
{
    const Image rgb = MakeImage(32, 16, 3, 9);
    const Image cmyk = MakeImage(32, 16, 4, 9);

    // Without a colour transform three components become YCbCr (converted
    // back on decoding), four stay CMYK.
    for (const Image* image : {&rgb, &cmyk})
    {
        FILT_DCTEncode encoder;
        Configure(encoder, *image);
        FILT_DCTDecode decoder;
        decoder.SetReportParameters(true);
        RunFilter(decoder, EncodeOurs(encoder, *image), 1 << 20, 1 << 20);
        ASSERT_TRUE(decoder.ParametersValid());
        EXPECT_EQ(decoder.GetColorTransform(), image->components == 3 ? 1 : 0);
        EXPECT_EQ(decoder.GetColors(), image->components);
        EXPECT_EQ(decoder.GetColumns(), 32);
    }

    // A given quantisation table is scaled by QFactor and limited to 255;
    // without given tables QFactor changes nothing.
    float table[64];
    for (int k = 0; k < 64; ++k)
        table[k] = static_cast<float>(10 + 3 * k);
    FILT_DCTEncode scaled;
    Configure(scaled, rgb);
    scaled.SetQuantTable(0, table);
    scaled.SetQFactor(2.0f);
    FILT_DCTDecode reader;
    reader.SetReportParameters(true);
    RunFilter(reader, EncodeOurs(scaled, rgb), 1 << 20, 1 << 20);
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(reader.GetQuantTable(0)[k], std::min(255.0f, 2 * table[k])) << k;

    FILT_DCTEncode plain, plainQ;
    Configure(plain, rgb);
    Configure(plainQ, rgb);
    plainQ.SetQFactor(3.0f);
    EXPECT_EQ(EncodeOurs(plain, rgb), EncodeOurs(plainQ, rgb));

    // Quality presets: each a valid stream, finer from 0 through 1, 2, 3, 5 to 4.
    std::vector<double> psnr;
    for (int level : {0, 1, 2, 3, 5, 4})
    {
        FILT_DCTEncode encoder;
        Configure(encoder, rgb);
        encoder.SetQuality(level);
        psnr.push_back(Psnr(LibjpegDecode(EncodeOurs(encoder, rgb)).samples, rgb.samples));
    }
    for (size_t i = 1; i < psnr.size(); ++i)
        EXPECT_GT(psnr[i], psnr[i - 1]) << i;

    VX_LogCapture log;
    FILT_DCTEncode encoder;
    encoder.SetQuality(6);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Invalid Quality specified in FILT_DCTBase::SetQuality()"});
    EXPECT_EQ(encoder.GetColorTransform(), -1);
}

TEST(FILT_DCT, EncoderAndDecoderInAPipe)
{
    const Image image = MakeImage(57, 23, 3, 12);
    FILT_FilterPipe pipe(FILT_DCTBase::kSizeHint);
    auto* encoder = new FILT_DCTEncode;
    Configure(*encoder, image);
    pipe.Append(encoder);
    pipe.Append(new FILT_DCTDecode);
    const RunResult r = RunFilter(pipe, image.samples, 7, 5);
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.stalled);
    EXPECT_GT(Psnr(r.output, image.samples), 30.0);
}

TEST(FILT_DCT, StagedDataDecodesWithoutNewInput)
{
    // The whole stream in one call without the end of data, then calls with
    // nothing new: every line still comes out, as far as the output allows.
    const Image image = MakeImage(30, 20, 1, 5);
    Bytes jpeg = LibjpegEncode(image, JCS_GRAYSCALE, 90);
    FILT_DCTDecode decoder;
    Bytes out;
    Bytes window(50);
    FILT_FilterBuffer in(jpeg.data(), jpeg.size(), false);
    in.Produce(jpeg.size());
    for (int call = 0; call < 100 && out.size() < image.samples.size(); ++call)
    {
        FILT_FilterBuffer o(window.data(), window.size(), false);
        decoder.ProcessBytes(in, o);
        out.insert(out.end(), window.data(), o.GetWritePos());
    }
    EXPECT_EQ(out, LibjpegDecode(jpeg).samples);
}
