// Indexed spaces: lookups from strings and streams, the lazy table, checks
// and the table mapper for 8-bit samples.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/CPDF_Exception.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_TableMapper.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

class CPDF_IndexedColorSpaceTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    static CPDF_Color Colour(std::vector<double> values) { return CPDF_Color(values); }
    // A gray table of n entries whose entry i holds the byte i.
    GLOB_Object GrayRamp(int32_t n) const
    {
        std::string bytes;
        for (int32_t i = 0; i < n; ++i)
            bytes += static_cast<char>(i);
        return GLOB_ObjectVector{doc.NewName("Indexed"), doc.NewName("DeviceGray"), doc.NewInteger(n - 1),
                                 doc.NewString(bytes)}
            .MakeArray(&doc);
    }
    // Every sample value 0 to 255 through the mapper.
    static std::vector<uint8_t> MapAllSamples(FILT_TableMapper& mapper, size_t components)
    {
        std::vector<uint8_t> samples(256), out(256 * components);
        for (size_t i = 0; i < 256; ++i)
            samples[i] = static_cast<uint8_t>(i);
        FILT_FilterBuffer in(samples.data(), samples.size(), false);
        in.Produce(samples.size());
        in.SetEndOfData(true);
        FILT_FilterBuffer result(out.data(), out.size(), false);
        mapper.ProcessBytes(in, result);
        out.resize(result.DataAvailable());
        return out;
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(CPDF_IndexedColorSpaceTest, LooksUpEntriesAndClampsTheIndex)
{
    const CPDF_ColorSpace space(Parse("[/Indexed /DeviceRGB 1 <FF000000FF00>]"));
    const CPDF_IndexedColorSpace indexed = space.GetIndexedColorSpace();
    EXPECT_EQ(indexed.GetNumEntries(), 2);
    EXPECT_TRUE(indexed.GetLookupColor(0) == Colour({1, 0, 0}));
    EXPECT_TRUE(indexed.GetLookupColor(1) == Colour({0, 1, 0}));
    EXPECT_TRUE(indexed.GetLookupColor(7) == Colour({0, 1, 0}));
    EXPECT_EQ(space.GetCore()->GetNumComponents(), 1);
    EXPECT_TRUE(space.GetInitialColor() == Colour({0}));
    EXPECT_EQ(space.GetBaseColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    std::ostringstream dump;
    space.Dump(dump);
    EXPECT_EQ(dump.str(), "ColorSpace: Indexed [ BaseColorSpace ColorSpace: DeviceRGB NumSamples 2 ]");

    // A short table fills whole entries only; the rest stay eight zeros.
    const CPDF_IndexedColorSpace shortTable(Parse("[/Indexed /DeviceRGB 1 <0102030405>]"));
    EXPECT_TRUE(shortTable.GetLookupColor(0) == Colour({1 / 255.0, 2 / 255.0, 3 / 255.0}));
    EXPECT_TRUE(shortTable.GetLookupColor(1) == CPDF_Color(8));

    // From a stream, decoded through its filter.
    const std::string encoded = "00FF 80>";
    const GLOB_Object hex = doc.NewStream(GLOB_StreamData(encoded.data(), static_cast<uint32_t>(encoded.size()),
                                                          GLOB_SourceModeCopy, doc.NewName("ASCIIHexDecode"),
                                                          GLOB_Object()),
                                          GLOB_Object());
    const CPDF_IndexedColorSpace streamed(
        GLOB_ObjectVector{doc.NewName("Indexed"), doc.NewName("DeviceGray"), doc.NewInteger(2), hex}.MakeArray(&doc));
    EXPECT_TRUE(streamed.GetLookupColor(1) == Colour({1}));
    EXPECT_TRUE(streamed.GetLookupColor(2) == Colour({128 / 255.0}));

    // At most 256 entries are read, whatever hival says.
    std::string bytes(1000, '\0');
    bytes[255] = '\xFF';
    bytes[256] = '\x80';
    const CPDF_IndexedColorSpace huge(GLOB_ObjectVector{doc.NewName("Indexed"), doc.NewName("DeviceGray"),
                                                        doc.NewInteger(999), doc.NewString(bytes)}
                                          .MakeArray(&doc));
    EXPECT_TRUE(huge.GetLookupColor(900) == Colour({1}));

    const CPDF_IndexedColorSpace empty(Parse("[/Indexed /DeviceGray -1 <>]"));
    EXPECT_THROW(empty.GetLookupColor(0), CPDF_Exception);
}

TEST_F(CPDF_IndexedColorSpaceTest, CopiesBuildTheirOwnTable)
{
    const GLOB_Object array = Parse("[/Indexed /DeviceGray 0 <00>]");
    CPDF_IndexedColorSpace first(array);
    EXPECT_TRUE(first.GetLookupColor(0) == Colour({0}));
    first.SetLookup(doc.NewString("\xFF"));
    // The loaded table stays until the core is replaced; a copy reads afresh.
    EXPECT_TRUE(first.GetLookupColor(0) == Colour({0}));
    const CPDF_IndexedColorSpace copy(first);
    EXPECT_TRUE(copy.GetLookupColor(0) == Colour({1}));
    CPDF_IndexedColorSpace assigned(Parse("[/Indexed /DeviceGray 0 <80>]"));
    EXPECT_TRUE(assigned.GetLookupColor(0) == Colour({128 / 255.0}));
    assigned = first;
    EXPECT_TRUE(assigned.GetLookupColor(0) == Colour({1}));
}

TEST_F(CPDF_IndexedColorSpaceTest, ColorantsComeFromTheBase)
{
    const CPDF_ColorSpace cmyk(Parse("[/Indexed /DeviceCMYK 0 <00000000>]"));
    EXPECT_TRUE(cmyk.GetCore()->CanConvertToColorants());
    EXPECT_EQ(cmyk.GetConversionColorants(), (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black"}));
    // The argument is a colour of the base space, not an index.
    const CPDF_Color tints = Colour({0.1, 0.2, 0.3, 0.4});
    EXPECT_TRUE(cmyk.ConvertToColorants(tints) == tints);
    EXPECT_FALSE(CPDF_ColorSpace(Parse("[/Indexed /DeviceRGB 0 <000000>]")).GetCore()->CanConvertToColorants());

    // A base that leads back to the space itself ends in a coded error.
    const GLOB_Object loop = doc.NewArray(4, true);
    GLOB_Impl* impl = loop.GetImpl();
    impl->ArrayPut(loop, 0, doc.NewName("Indexed"));
    impl->ArrayPut(loop, 1, loop);
    impl->ArrayPut(loop, 2, doc.NewInteger(0));
    impl->ArrayPut(loop, 3, doc.NewString("x"));
    const CPDF_ColorSpace looped(loop);
    try {
        looped.GetCore()->CanConvertToColorants();
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128003);
    }
    EXPECT_THROW(looped.GetColorantNames(), CPDF_Exception);
}

TEST_F(CPDF_IndexedColorSpaceTest, Checks)
{
    struct Case {
        std::string text;
        const char* report;
    };
    const Case cases[] = {
        {"[/Indexed /DeviceRGB 255 <00>]", ""},
        {"[/Indexed [/Separation /A /DeviceGray << >>] 0 <00>]", ""},
        {"[/Indexed /DeviceRGB 256 <00>]", "Indexed colorspaces must have at most 256 samples, not 257"},
        {"[/Indexed /DeviceRGB -1 <00>]", "Indexed colorspace maximum index should be non-negative, found -1"},
        {"[/Indexed /DeviceRGB 2.0 <00>]", "Indexed colorspace maximum index should be an integer, found Real"},
        {"[/Indexed [/Indexed /DeviceRGB 1 <00>] 1 <00>]",
         "Indexed colorspace has invalid base colorspace: Index colorspaces cannot have a base colorspace of type "
         "Indexed"},
        {"[/Indexed /Pattern 1 5]",
         "Indexed colorspace has invalid base colorspace: Index colorspaces cannot have a base colorspace of type "
         "Pattern\n"
         "Indexed colorspace lookup table must either be a stream or a string, found Integer"},
        {"[/Indexed /DeviceRGB 1]", "Indexed colorspace array length must be 4, found 3"},
        {"<< >>", "Invalid color space name"},
    };
    for (const Case& c : cases) {
        std::string report = "old";
        EXPECT_EQ(CPDF_ColorSpace::IsValid(Parse(c.text), &report), *c.report == '\0') << c.text;
        EXPECT_EQ(report, c.report) << c.text;
    }
    std::string report;
    EXPECT_FALSE(CPDF_IndexedColorSpace::IsValid(Parse("[/Indexed /Foo 1 <00>]"), &report));
    EXPECT_EQ(report.rfind("Indexed colorspace has invalid base colorspace: code = 1128003", 0), 0u) << report;
    EXPECT_FALSE(CPDF_IndexedColorSpace::IsValid(Parse("5"), &report));
    EXPECT_EQ(report, "Indexed colorspace must be type Array, found Integer");
    EXPECT_FALSE(CPDF_IndexedColorSpace::IsValid(Parse("[/Index /DeviceRGB 1 <00>]"), &report));
    EXPECT_EQ(report, "Indexed colorspace array entry 0 must be 'Indexed', found Index");
    EXPECT_FALSE(CPDF_IndexedColorSpace::IsValidNumEntries(0, &report));
    EXPECT_EQ(report, "Indexed colorspaces must have at least one sample, not 0.");
}

TEST_F(CPDF_IndexedColorSpaceTest, BuiltSpacesAndSetters)
{
    const CPDF_IndexedColorSpace direct(CPDF_ColorSpace::MakeDeviceRGB(), 2, doc.NewString(std::string("\xFF\x00\x00\x00\x00\xFF", 6)));
    EXPECT_TRUE(direct.GetLookupColor(1) == Colour({0, 0, 1}));
    EXPECT_TRUE(CPDF_IndexedColorSpace::IsValid(direct.GetObject(), nullptr));

    const std::string bytes("\x00\xFF", 2);
    const CPDF_IndexedColorSpace inDoc(doc, CPDF_ColorSpace::MakeDeviceGray(), 2, GLOB_StreamData(bytes));
    EXPECT_TRUE(inDoc.GetObject().GetImpl() == doc.GetImpl());
    EXPECT_TRUE(inDoc.GetObject().GetImpl()->IsIndirect(inDoc.GetObject()));
    EXPECT_EQ(inDoc.GetLookup().GetType(), GLOB_TypeStream);
    EXPECT_TRUE(inDoc.GetLookupColor(1) == Colour({1}));

    CPDF_IndexedColorSpace rebased(Parse("[/Indexed /DeviceGray 0 <000000>]"));
    rebased.SetBaseColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    EXPECT_EQ(rebased.GetBaseColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_TRUE(rebased.GetObject().GetAt(1).GetImpl() == doc.GetImpl());
}

TEST_F(CPDF_IndexedColorSpaceTest, TableMapperCoversEverySample)
{
    const CPDF_IndexedColorSpace full(GrayRamp(256));
    std::vector<uint8_t> identity(256), reversed(256);
    for (size_t i = 0; i < 256; ++i) {
        identity[i] = static_cast<uint8_t>(i);
        reversed[i] = static_cast<uint8_t>(255 - i);
    }
    const double identityPair[] = {0, 255}, reversePair[] = {255, 0};
    const CPDF_DecodeArray identityDecode(identityPair, 1), reverseDecode(reversePair, 1);
    struct Case {
        const CPDF_DecodeArray* decode;
        const std::vector<uint8_t>& want;
    };
    for (const Case& c : {Case{nullptr, identity}, Case{&identityDecode, identity}, Case{&reverseDecode, reversed}}) {
        std::unique_ptr<FILT_TableMapper> mapper(CPDF_MakeIndexedTableMapper(full, c.decode));
        EXPECT_EQ(MapAllSamples(*mapper, 1), c.want);
    }

    // Samples above hival repeat the last entry instead of reading past the table.
    const CPDF_IndexedColorSpace three(GrayRamp(3));
    std::unique_ptr<FILT_TableMapper> padded(CPDF_MakeIndexedTableMapper(three, nullptr));
    const std::vector<uint8_t> mapped = MapAllSamples(*padded, 1);
    ASSERT_EQ(mapped.size(), 256u);
    EXPECT_EQ(mapped[1], 1);
    EXPECT_EQ(mapped[2], 2);
    EXPECT_EQ(mapped[3], 2);
    EXPECT_EQ(mapped[255], 2);

    // Equal decode ends decode every sample to the same index.
    const double flat[] = {1, 1};
    const CPDF_DecodeArray flatDecode(flat, 1);
    std::unique_ptr<FILT_TableMapper> constant(CPDF_MakeIndexedTableMapper(three, &flatDecode));
    EXPECT_EQ(MapAllSamples(*constant, 1), std::vector<uint8_t>(256, 1));

    // A short table leaves zero bytes.
    const CPDF_IndexedColorSpace rgb(Parse("[/Indexed /DeviceRGB 1 <AABBCCDD>]"));
    std::unique_ptr<FILT_TableMapper> shortTable(CPDF_MakeIndexedTableMapper(rgb, nullptr));
    const std::vector<uint8_t> bytes = MapAllSamples(*shortTable, 3);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9),
              (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD, 0, 0, 0xDD, 0, 0}));
}

TEST_F(CPDF_IndexedColorSpaceTest, DecodedSamplesSelectTheEntriesPdftoppmShows)
{
    if (!VX_HaveTool("pdftoppm"))
        GTEST_SKIP() << "pdftoppm not installed";
    // A row of the 256 sample values through a table whose entry i is an RGB
    // colour of its own, under Decode pairs that are not the identity.
    std::string table;
    for (int i = 0; i < 256; ++i)
        table += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>((i * 7) & 0xFF)};
    std::string samples;
    for (int i = 0; i < 256; ++i)
        samples += static_cast<char>(i);
    std::string hex;
    for (unsigned char c : table) {
        static const char* digits = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    const CPDF_IndexedColorSpace space(Parse("[/Indexed /DeviceRGB 255 <" + hex + ">]"));
    for (const char* pair : {"[0 127]", "[10 200]", "[200 30]", "[0 400]"}) {
        // Each sample four pixels wide: the middle ones are clear of the
        // renderer's smoothing between neighbours.
        const std::string content = "1024 0 0 1 0 0 cm /Im0 Do";
        const VX_TempPath pdf("vx_indexed_decode", ".pdf");
        pdf.Write(VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1024 1] /Contents 4 0 R "
            "/Resources << /XObject << /Im0 5 0 R >> >> >>",
            VX_PdfStream("", content),
            VX_PdfStream(std::string("/Type /XObject /Subtype /Image /Width 256 /Height 1 /BitsPerComponent 8 "
                                     "/ColorSpace [/Indexed /DeviceRGB 255 <") + hex + ">] /Decode " + pair,
                         samples),
        }));
        const VX_TempPath ppm("vx_indexed_decode", ".ppm");
        ASSERT_EQ(VX_RunTool("pdftoppm -r 72 -singlefile '" + pdf.Path() + "' '" +
                             ppm.Path().substr(0, ppm.Path().size() - 4) + "' 2>/dev/null"),
                  0);
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;
        ASSERT_TRUE(VX_ReadPpm(ppm.Path(), width, height, rgb));
        ASSERT_EQ(width, 1024);
        ASSERT_EQ(height, 1);
        std::vector<unsigned char> shown;
        for (size_t sample = 0; sample < 256; ++sample)
            shown.insert(shown.end(), rgb.begin() + static_cast<long>((4 * sample + 2) * 3),
                         rgb.begin() + static_cast<long>((4 * sample + 3) * 3));

        const CPDF_DecodeArray decode(Parse(pair));
        std::unique_ptr<FILT_TableMapper> mapper(CPDF_MakeIndexedTableMapper(space, &decode));
        EXPECT_EQ(MapAllSamples(*mapper, 3), shown) << pair;
    }
}

}  // namespace
