// Trapping utilities: mask outline and union, overprint setters, tint
// predicates, page font embedding and the labelled-content test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TPDF/imagemask/TPDF_CombineImageMasks.h"
#include "TPDF/mark/TPDF_ContentHasMarks.h"
#include "TPDF/page/TPDF_EmbedPageFonts.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/imagemask/TPDF_OutlineImageMask.h"
#include "TPDF/processor/TPDF_SetOverprint.h"
#include "TPDF/selection/TPDF_TintPredicates.h"
#include "TPDF/imagemask/iTPDF_ImageMaskBytes.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"
#include "COSF/tests/COSF_TestHost.h"

namespace {

class TPDF_MaskTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    // An image mask of that size, with a Decode array when given.
    CPDF_ImageParams Mask(int width, int height, const char* decode = nullptr) const
    {
        std::string text = "<< /Type /XObject /Subtype /Image /ImageMask true /Width " + std::to_string(width) +
                           " /Height " + std::to_string(height);
        if (decode)
            text += std::string(" /Decode ") + decode;
        return CPDF_ImageParams(doc.ParseObject((text + " >>").c_str(), 0));
    }
    static GLOB_StreamData Data(const std::vector<unsigned char>& bytes)
    {
        return GLOB_StreamData(std::string(bytes.begin(), bytes.end()));
    }
    static std::vector<unsigned char> Bytes(const GLOB_StreamData& data, int raw = 0)
    {
        const std::string bytes = VX_ReadWholeStream(data, raw);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }
};

TEST_F(TPDF_MaskTest, OutlineKeepsTheEdgeOfPaintedAreas)
{
    using Row = std::vector<unsigned char>;
    // Painted by clear bits (default decode): the centre of a 3 x 3 block goes.
    const Row solid = Bytes(TPDF_OutlineImageMask(Mask(3, 3), Data({0x00, 0x00, 0x00})));
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_EQ(solid[0] & 0xE0, 0x00);
    EXPECT_EQ(solid[1] & 0xE0, 0x40);
    EXPECT_EQ(solid[2] & 0xE0, 0x00);
    // Painted by set bits.
    const Row inverted = Bytes(TPDF_OutlineImageMask(Mask(3, 3, "[1 0]"), Data({0xE0, 0xE0, 0xE0})));
    EXPECT_EQ(inverted, (Row{0xE0, 0xA0, 0xE0}));
    // A 5 x 4 block keeps a one-pixel frame.
    const Row frame = Bytes(TPDF_OutlineImageMask(Mask(5, 4, "[1 0]"), Data({0xF8, 0xF8, 0xF8, 0xF8})));
    EXPECT_EQ(frame, (Row{0xF8, 0x88, 0x88, 0xF8}));
    // Two rows are copied unchanged; short data counts as unpainted.
    EXPECT_EQ(Bytes(TPDF_OutlineImageMask(Mask(3, 2), Data({0x12, 0x34}))), (Row{0x12, 0x34}));
    EXPECT_EQ(Bytes(TPDF_OutlineImageMask(Mask(3, 3, "[1 0]"), Data({0xE0}))), (Row{0xE0, 0x00, 0x00}));
}

TEST_F(TPDF_MaskTest, CombineUnitesByDecodeAndKeepsTheFullSize)
{
    using Row = std::vector<unsigned char>;
    const GLOB_StreamData a = Data({0x0F, 0xF0});
    const GLOB_StreamData b = Data({0x3C, 0x3C});
    const GLOB_StreamData anded = TPDF_CombineImageMasks(Mask(8, 2), a, b);
    EXPECT_EQ(Bytes(anded), (Row{0x0C, 0x30}));
    EXPECT_EQ(Bytes(anded, 1).at(0), 0x78);  // stored Flate-encoded
    EXPECT_EQ(Bytes(TPDF_CombineImageMasks(Mask(8, 2, "[1 0]"), a, b)), (Row{0x3F, 0xFC}));
    // A short input is unpainted where it ends: the other mask shows through.
    EXPECT_EQ(Bytes(TPDF_CombineImageMasks(Mask(8, 2), Data({0x0F}), b)), (Row{0x0C, 0x3C}));
    EXPECT_EQ(Bytes(TPDF_CombineImageMasks(Mask(8, 2, "[1 0]"), a, Data({}))), (Row{0x0F, 0xF0}));
}

TEST_F(TPDF_MaskTest, AbsurdMaskSizesAreRefused)
{
    for (const auto& size : {std::pair{0, 5}, std::pair{5, -1}, std::pair{100000, 100000}}) {
        try {
            TPDF_OutlineImageMask(Mask(size.first, size.second), Data({0}));
            FAIL() << size.first << " x " << size.second;
        } catch (const TPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), TPDF_ErrImageMaskSize);
        }
        EXPECT_THROW(TPDF_CombineImageMasks(Mask(size.first, size.second), Data({0}), Data({0})), TPDF_Exception);
    }
}

TEST(TPDF_Overprint, GreyBecomesOverprintingBlack)
{
    CPDF_GraphicsState state;
    state.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceGray());
    state.SetStrokeColor(CPDF_Color(std::vector<double>{0.2}));
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    state.SetFillColor(CPDF_Color(std::vector<double>{0.1, 0.2, 0.3}));
    TPDF_SetStrokeOverprint(state);
    TPDF_SetFillOverprint(state);
    EXPECT_TRUE(state.GetStrokeOverprint());
    EXPECT_TRUE(state.GetFillOverprint());
    EXPECT_EQ(state.GetOverprintMode(), 1);
    EXPECT_EQ(state.GetStrokeColorSpace().GetFamily(), CPDF_ColorSpace::MakeDeviceCMYK().GetFamily());
    const CPDF_Color& black = state.GetStrokeColor();
    ASSERT_EQ(black.GetNumComponents(), 4);
    EXPECT_EQ(black.GetComponent(0), 0.0);
    EXPECT_EQ(black.GetComponent(2), 0.0);
    EXPECT_DOUBLE_EQ(black.GetComponent(3), 0.8);
    EXPECT_EQ(state.GetFillColorSpace().GetFamily(), CPDF_ColorSpace::MakeDeviceRGB().GetFamily());
    EXPECT_EQ(state.GetFillColor().GetComponent(2), 0.3);

    CPDF_GraphicsState grey;
    grey.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceGray());
    grey.SetFillColor(CPDF_Color(std::vector<double>{1.0}));
    TPDF_SetFillOverprint(grey);
    EXPECT_EQ(grey.GetFillColor().GetComponent(3), 0.0);
    EXPECT_FALSE(grey.GetStrokeOverprint());
}

TEST(TPDF_TintPredicates, KindsOfValuedRecords)
{
    const TPDF_TintRecord lineArt{0.5, 1, 0}, image{0.5, 0, 1}, bitmap{0.5, 1, 2}, unvaluedBitmap{0.0, 0, 2},
        gradient{0.2, 1, 3};
    EXPECT_TRUE(TPDF_HasTintKindIorG({lineArt, image}));
    EXPECT_TRUE(TPDF_HasTintKindIorG({gradient}));
    EXPECT_FALSE(TPDF_HasTintKindIorG({lineArt, bitmap}));
    EXPECT_TRUE(TPDF_HasValuedTintKindC({lineArt, bitmap}));
    EXPECT_FALSE(TPDF_HasValuedTintKindC({unvaluedBitmap}));
    EXPECT_TRUE(TPDF_AllValuedTintsKindC({bitmap, image}));
    EXPECT_FALSE(TPDF_AllValuedTintsKindC({bitmap, lineArt}));
    EXPECT_FALSE(TPDF_AllValuedTintsKindC({unvaluedBitmap}));
}

class TPDF_PageUtilitiesTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void SetUp() override { doc.Create(); }
    CPDF_Page PageWith(const std::string& content, const std::string& resources = "<< >>")
    {
        const CPDF_Page page = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 100, 100));
        page.GetDict().PutCopied("Resources", doc.ParseObject(resources.c_str(), 0));
        page.GetDict().PutCopied("Contents", doc.NewStream(GLOB_StreamData(content), doc.NewDict()));
        return page;
    }
};

TEST_F(TPDF_PageUtilitiesTest, ContentHasMarksLooksAtTheFirstDecidingElement)
{
    const std::string font = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
    const struct {
        const char* content;
        bool marked;
    } cases[] = {
        {"/VAXO_o5 BMC 0 0 m 10 10 l S EMC", true},
        {"/Other MP /VAXO_t1_2 BMC 0 0 m 10 10 l S EMC", true},
        {"/VAXO_tx BMC 0 0 m 10 10 l S EMC", false},
        {"0 0 m 10 10 l S /VAXO_o5 BMC 0 0 m 10 10 l S EMC", false},
        {"BT /VAXO_o3 BMC /F1 12 Tf (a) Tj EMC ET", true},
        {"/VAXO_obl3 BMC BT /F1 12 Tf (a) Tj ET EMC", true},
        {"BT /F1 12 Tf (a) Tj ET", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPDF_ContentHasMarks(PageWith(c.content, font)), c.marked) << c.content;
}

TEST_F(TPDF_PageUtilitiesTest, EmbedPageFontsWarnsForFontsItCannotEmbed)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    const CPDF_Page page = PageWith("", "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
                                        "/F2 << /Type /Font /Subtype /Type1 /BaseFont /NoSuchFontAnywhere >> >> >>");
    VX_LogCapture log;
    TPDF_EmbedPageFonts(page, nullptr, nullptr);
    const GLOB_Object fonts = page.GetDict().Get("Resources").Get("Font");
    const GLOB_Object descriptor = fonts.Get("F1").Get("FontDescriptor");
    EXPECT_TRUE(descriptor.GetImpl()->DictKnown(descriptor, "FontFile"));
    bool warned = false;
    for (const VX_LogLine& line : log.Lines())
        warned = warned || (line.level == GLIB_LOG_WARNING &&
                            line.text == L"Failed to embed font NoSuchFontAnywhere");
    EXPECT_TRUE(warned);
}

} // namespace
