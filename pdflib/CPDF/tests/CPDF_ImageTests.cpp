// Image XObjects: masking kinds, the checker with nested mask reports, image
// streams made from samples, the named entries, and colour-key masks turned
// into stencil masks (checked with zlib and with qpdf on a saved file).

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Rect.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"
#include "testsupport/VX_Tools.h"

namespace {

class CPDF_ImageTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    GLOB_Object Stream(const std::string& dict, const std::string& bytes = std::string()) const
    {
        return doc.NewStream(GLOB_StreamData(bytes), Parse(dict));
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        while (!text.empty() && start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

const char* const kRgb = "<< /Type /XObject /Subtype /Image /Width 3 /Height 1 /BitsPerComponent 8 "
                         "/ColorSpace /DeviceRGB";
const char* const kStencil = "<< /Width 3 /Height 1 /ImageMask true >>";

TEST_F(CPDF_ImageTest, ValidateReportsImagesAndMasksWithNestedReports)
{
    struct Case {
        std::string label;
        GLOB_Object image;
        std::vector<std::string> lines;
    };
    const GLOB_Object stencil = Stream(kStencil);
    const GLOB_Object coloured = Stream(std::string(kRgb) + " >>");
    const GLOB_Object badParams = Stream("<< /Width 1 /Height 1 /ImageMask true /ColorSpace /DeviceGray >>");
    auto withMask = [&](const std::string& dict, const GLOB_Object& mask) {
        const GLOB_Object image = Stream(dict);
        image.GetStreamDict().PutCopied("Mask", mask);
        return image;
    };
    const Case cases[] = {
        {"not a stream", Parse("<< /Width 1 >>"), {"Images should be type Stream, found type Dict"}},
        {"no Type, no Subtype", Stream("<< /Width 1 /Height 1 /ImageMask true >>"), {}},
        {"Subtype only", Stream("<< /Subtype /Image /Width 1 /Height 1 /ImageMask true >>"), {}},
        {"form", Stream("<< /Type /XObject /Subtype /Form /Width 1 /Height 1 /ImageMask true >>"),
         {"Image Type/Subtype entries should be XObject/Image, not XObject/Form"}},
        {"bad parameters stop the check",
         withMask("<< /Type /Foo /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>", Parse("5")),
         {"Image Type/Subtype entries should be XObject/Image, not Foo/null", "Invalid Image Parameters: ",
          "Image parameters missing width."}},
        {"valid position mask", withMask(std::string(kRgb) + " >>", stencil), {}},
        {"coloured position mask", withMask(std::string(kRgb) + " >>", coloured),
         {"Image has invalid position mask: ",
          "A position mask must be an imagemask. Encountered coloured position mask."}},
        {"position mask on a stencil", withMask(kStencil, stencil),
         {"Image has invalid position mask: ",
          "Incompatible image masking types. Position masks are not allowed for imagemasks."}},
        {"invalid position mask", withMask(std::string(kRgb) + " >>", badParams),
         {"Image has invalid position mask: ", "Invalid Image Parameters: ",
          "Image parameters specify a ColorSpace and set ImageMask flag to 'true'.  These settings are mutually "
          "exclusive"}},
        {"short color mask", withMask(std::string(kRgb) + " >>", Parse("[0 0 0 0 /x]")),
         {"Image has invalid color mask ",
          "Color mask length (5) is not twice the image colorspace dimension (6)",
          "Color mask array entries must be integers.  (entry 4 is of type Name)"}},
        {"color mask on a stencil", withMask(kStencil, Parse("[0 0]")),
         {"Image has invalid color mask ", "Imagemasks are not allowed to have a color mask."}},
        {"valid color mask", withMask(std::string(kRgb) + " >>", Parse("[0 0 0 0 0 255]")), {}},
        {"mask of another kind", withMask(std::string(kRgb) + " >>", Parse("/M")),
         {"Image has invalid Mask entry type. Expected Array or Stream, found: Name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string report;
        EXPECT_EQ(CPDF_Image::Validate(c.image, &report), c.lines.empty());
        EXPECT_EQ(Lines(report), c.lines);
    }
}

TEST_F(CPDF_ImageTest, MaskCyclesAndDeepChainsEndInAMessage)
{
    // Two colour images naming each other as position masks.
    const GLOB_Object a = Stream(std::string(kRgb) + " >>");
    const GLOB_Object b = Stream(std::string(kRgb) + " >>");
    a.GetStreamDict().PutCopied("Mask", b);
    b.GetStreamDict().PutCopied("Mask", a);
    std::string report;
    EXPECT_FALSE(CPDF_Image::Validate(a, &report));
    EXPECT_NE(report.find("The mask leads back to an image that contains it."), std::string::npos) << report;

    // A chain of stencils longer than any real file holds.
    GLOB_Object next = Stream(kStencil);
    for (int i = 0; i < 100; ++i) {
        const GLOB_Object image = Stream(kStencil);
        image.GetStreamDict().PutCopied("Mask", next);
        next = image;
    }
    EXPECT_FALSE(CPDF_Image::Validate(next, &report));
    EXPECT_NE(report.find("Too many position masks nested in each other."), std::string::npos);
}

TEST_F(CPDF_ImageTest, MaskTypesAndFatalMaskOfAnotherKind)
{
    const CPDF_Image stencil(Stream(kStencil));
    EXPECT_EQ(stencil.GetMaskType(), CPDF_IMT_ImageMask);
    const CPDF_Image plain(Stream(std::string(kRgb) + " >>"));
    EXPECT_EQ(plain.GetMaskType(), CPDF_IMT_None);
    plain.SetMask(stencil);
    EXPECT_EQ(plain.GetMaskType(), CPDF_IMT_PositionMask);
    plain.SetMask(Parse("[0 1 0 1 0 1]"));
    EXPECT_EQ(plain.GetMaskType(), CPDF_IMT_ColorMask);

    plain.SetMask(Parse("42"));
    VX_LogCapture log;
    try {
        plain.GetMaskType();
        ADD_FAILURE() << "a mask kind for 42";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(1128009, e.GetCode());
    }
    EXPECT_THROW(plain.SetImageParams(CPDF_ImageParams(), false), CPDF_Exception);
    ASSERT_GE(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Encountered invalid image mask : 42");
    EXPECT_EQ(plain.GetWidth(), 3);  // the failed SetImageParams wrote nothing
}

TEST_F(CPDF_ImageTest, CreateWritesParametersAndEntriesRoundTrip)
{
    const CPDF_ImageParams params(2, 2, 8, CPDF_ColorSpace::MakeDeviceGray());
    const CPDF_Image image = CPDF_Image::Create(doc, GLOB_StreamData(std::string("\1\2\3\4")), params, false);
    EXPECT_EQ(image.GetObject().GetDoc().GetImpl(), doc.GetImpl());
    EXPECT_TRUE(image.GetObject().HasTypeAndSubtype("XObject", "Image"));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetBitsPerComponent(), 8);
    EXPECT_EQ(image.GetColorSpace().GetFamily(), CPDF_CST_DeviceGray);
    EXPECT_EQ(VX_ReadWholeStream(image.GetStreamData()), "\1\2\3\4");
    EXPECT_TRUE(CPDF_Image::Validate(image.GetObject(), nullptr));

    const CPDF_Image inlineImage = CPDF_Image::Create(doc, GLOB_StreamData(std::string("\1")), params, true);
    EXPECT_FALSE(inlineImage.GetObject().GetImpl()->DictKnown(inlineImage.GetObject(), "Type"));
    EXPECT_FALSE(inlineImage.GetObject().GetImpl()->DictKnown(inlineImage.GetObject(), "Subtype"));
    // Writing as an XObject later adds both.
    inlineImage.WriteParams(params, false);
    EXPECT_TRUE(inlineImage.GetObject().HasTypeAndSubtype("XObject", "Image"));

    // Values of another document are copied in.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object alternate = other.NewStream(GLOB_StreamData(std::string("a")), other.NewDict());
    image.SetViewAlternate(alternate);
    image.SetCompositeOnlyViewAlternate(alternate);
    image.SetOPI(other.ParseObject("<< /1.3 << /Type /OPI >> >>", 0));
    image.SetAlternates(other.ParseObject("[<< /DefaultForPrinting true >>]", 0));
    EXPECT_TRUE(image.HasViewAlternate());
    EXPECT_TRUE(image.HasCompositeOnlyViewAlternate());
    EXPECT_TRUE(image.HasAlternates());
    EXPECT_EQ(image.GetViewAlternate().GetDoc().GetImpl(), doc.GetImpl());
    EXPECT_EQ(image.GetObject().GetStreamDict().Get("VAXO_CompositeOnlyViewAlternate").GetType(), GLOB_TypeStream);
    EXPECT_EQ(image.GetOPI().GetType(), GLOB_TypeDict);
    image.RemoveViewAlternate();
    image.RemoveCompositeOnlyViewAlternate();
    image.RemoveAlternates();
    image.RemoveOPI();
    EXPECT_FALSE(image.HasViewAlternate());
    EXPECT_FALSE(image.HasCompositeOnlyViewAlternate());
    EXPECT_FALSE(image.HasAlternates());
    EXPECT_EQ(image.GetOPI().GetType(), GLOB_TypeNull);
    EXPECT_EQ(image.GetFilter().GetType(), GLOB_TypeNull);
}

std::string Inflate(const std::string& raw, size_t expected)
{
    std::string out(expected + 16, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(raw.data()),
                   static_cast<uLong>(raw.size())) != Z_OK)
        return "<zlib failed>";
    out.resize(length);
    return out;
}

TEST_F(CPDF_ImageTest, ColorKeyMaskBecomesAStencilMask)
{
    // Pixels: red and green 0 with any blue (masked), then red 1 (painted).
    const GLOB_Object stream = Stream(std::string(kRgb) + " /Mask [0 0 0 0 0 255] /Intent /Perceptual >>",
                                      std::string("\0\0\7\0\0\0\1\0\0", 9));
    const GLOB_Object before = doc.CopyObject(stream.GetStreamDict(), true);
    const CPDF_Image image(stream);
    const CPDF_Image mask = image.ConvertColorMaskToImageMask(nullptr);
    EXPECT_EQ(mask.GetObject().GetDoc().GetImpl(), doc.GetImpl());
    EXPECT_EQ(VX_ReadWholeStream(mask.GetStreamData()), std::string(1, '\xC0'));
    EXPECT_EQ(Inflate(VX_ReadWholeStream(mask.GetStreamData(), 1), 1), std::string(1, '\xC0'));
    const GLOB_Object dict = mask.GetObject().GetStreamDict();
    const GLOB_Object want = Parse("<< /Type /XObject /Subtype /Image /Width 3 /Height 1 /ImageMask true "
                                   "/BitsPerComponent 1 /Decode [0.0 1.0] /Intent /Perceptual /Filter /FlateDecode >>");
    GLOB_KeyValueList pairs;
    want.GetImpl()->DictGetKeyValues(want, pairs, true);
    for (const auto& [key, value] : pairs)
        EXPECT_TRUE(GLOB_Object::CompareDeep(dict.Get(key), value)) << key;
    for (const char* gone : {"ColorSpace", "Mask", "Interpolate"})
        EXPECT_FALSE(dict.GetImpl()->DictKnown(dict, gone)) << gone;
    EXPECT_TRUE(GLOB_Object::CompareDeep(stream.GetStreamDict(), before));
    EXPECT_TRUE(CPDF_Image::Validate(mask.GetObject(), nullptr));

    // Into another document; short data gives only the rows it holds.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const CPDF_Image tall(Stream("<< /Width 3 /Height 5 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [1 1 0 0 0 0] >>",
                                 std::string("\1\0\0\1\0\0\2\0\0\1\0\0", 12)));
    const CPDF_Image partial = tall.ConvertColorMaskToImageMask(&other);
    EXPECT_EQ(partial.GetObject().GetDoc().GetImpl(), other.GetImpl());
    EXPECT_EQ(VX_ReadWholeStream(partial.GetStreamData()), std::string("\xC0\x80", 2));
}

TEST_F(CPDF_ImageTest, InvalidColorKeyMasksAreRefused)
{
    struct Case {
        std::string dict;
        std::string message;
    };
    const Case cases[] = {
        {std::string(kRgb) + " /Mask [0 0 0] >>",
         "Color mask length (3) is not twice the image colorspace dimension (6)"},
        {"<< /Width 3 /Height 1 /ImageMask true /Mask [0 0] >>", "Imagemasks are not allowed to have a color mask."},
        {std::string(kRgb) + " >>", "Image color masks must be of type Array.  Found: Null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dict);
        try {
            CPDF_Image(Stream(c.dict, "abc")).ConvertColorMaskToImageMask(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128009);
            EXPECT_EQ(e.GetNarrowMessage(), c.message);
        }
    }
    // Bits per component the filter cannot read are refused before any sample is read.
    try {
        CPDF_Image(Stream("<< /Width 1 /Height 1 /BitsPerComponent 3 /ColorSpace /DeviceGray /Mask [0 0] >>", "a"))
            .ConvertColorMaskToImageMask(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128009);
    }
}

// One bit per pixel, rows on byte boundaries: 1 where every component lies in its range.
std::string ReferenceMask(const std::string& samples, int width, int height, const std::vector<int>& ranges)
{
    const int rowBytes = (width + 7) / 8;
    std::string mask(static_cast<size_t>(rowBytes * height), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool in = true;
            for (int c = 0; c < 3; ++c) {
                const int v = static_cast<unsigned char>(samples[static_cast<size_t>((y * width + x) * 3 + c)]);
                in = in && ranges[2 * c] <= v && v <= ranges[2 * c + 1];
            }
            if (in)
                mask[static_cast<size_t>(y * rowBytes + x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
    return mask;
}

class TempFile {
public:
    TempFile()
    {
        const char* dir = std::getenv("TMPDIR");
        m_Path = std::string(dir ? dir : "/tmp") + "/cpdf_image_" + std::to_string(getpid()) + ".pdf";
    }
    ~TempFile() { std::remove(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

TEST(CPDF_ImageOracleTest, GeneratedOddWidthImageAgreesWithZlibAndQpdf)
{
    HOST_Session session;
    PDFL_HostBinding binding{session};
    CPDF_Doc pdf = CPDF_NewPDFLDoc();
    pdf.Create();
    const CPDF_Page page = pdf.NewPage(0, GRPH_Rect(0, 0, 100, 100));

    const int width = 37;
    const int height = 23;
    std::string samples;
    uint32_t seed = 12345;
    for (int i = 0; i < width * height * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        samples += static_cast<char>((seed >> 16) & 0xFF);
    }
    const std::vector<int> ranges = {0, 160, 40, 255, 100, 220};
    const GLOB_Object imageDict = pdf.ParseObject("<< /Type /XObject /Subtype /Image /Width 37 /Height 23 "
                                                  "/BitsPerComponent 8 /ColorSpace /DeviceRGB "
                                                  "/Mask [0 160 40 255 100 220] >>",
                                                  0);
    const CPDF_Image image(pdf.NewStream(GLOB_StreamData(samples), imageDict));
    const CPDF_Image mask = image.ConvertColorMaskToImageMask(&pdf);
    const std::string want = ReferenceMask(samples, width, height, ranges);
    ASSERT_NE(want.find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(Inflate(VX_ReadWholeStream(mask.GetStreamData(), 1), want.size()), want);

    if (!VX_HaveTool("qpdf") || !VX_HaveTool("python3"))
        GTEST_SKIP() << "qpdf or python3 not installed";
    // Reachable from the page, so the saved file holds it.
    const GLOB_Object xobjects = pdf.NewDict();
    xobjects.PutCopied("M", mask.GetObject());
    const GLOB_Object resources = pdf.NewDict();
    resources.PutCopied("XObject", xobjects);
    page.GetDict().PutCopied("Resources", resources);
    TempFile file;
    pdf.SaveAs(GFIL_FileSpec(file.Path()), 0);
    pdf.Close();

    std::string number;
    const std::string find =
        "qpdf --json=2 --json-key=qpdf '" + file.Path() +
        "' | python3 -c \"import json,sys\n"
        "for k, v in json.load(sys.stdin)['qpdf'][1].items():\n"
        "    s = v.get('stream') if isinstance(v, dict) else None\n"
        "    if s and s['dict'].get('/ImageMask') is True: print(k.split(':')[1].split()[0])\"";
    ASSERT_EQ(VX_RunTool(find, &number), 0);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    ASSERT_FALSE(number.empty());
    std::string decoded;
    ASSERT_EQ(VX_RunTool("qpdf --show-object=" + number + " --filtered-stream-data '" + file.Path() + "'", &decoded),
              0);
    EXPECT_EQ(decoded, want);
}

} // namespace
