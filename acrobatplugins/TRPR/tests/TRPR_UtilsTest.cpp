// Display texts and value helpers: the texts come from the plug-in's string
// table; composite colours are checked against hand-worked values (and the
// display correction of the viewer toolkit); the threshold map and ink-type
// comparisons over small parameter sets.

#include <gtest/gtest.h>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/TRPR_Utils.h"
#include "TRPR_TestSupport.h"
#include "testsupport/VX_LogCapture.h"
#include "XUTL/XUTL_BlendColors.h"
#include "win/WIN_Script.h"

#include <functional>

namespace
{
class TRPR_UtilsTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
};

TEST_F(TRPR_UtilsTest, EnumerationTextsAndTheirUnexpectedValues)
{
    struct Case
    {
        std::function<std::string(int)> text;
        std::vector<std::string> expected;
        std::string unexpected;
    };
    const Case cases[] = {
        {TRPR_TrapShapingStyleText, {"None", "Automatic"}, "Unexpected trap shaping style: "},
        {TRPR_LineJoinText, {"Miter", "Round", "Bevel"}, "Unexpected linejoin style: "},
        {TRPR_ImageTrapPlacementText, {"Center", "Into Image", "Automatic", "Into Object"},
         "Unexpected image trap placement: "},
        {TRPR_BitmapTrappingOptionText, {"Trap All", "Ignore Complex", "Ignore All"},
         "Unexpected bitmap trapping option: "},
        {TRPR_InkTypeText, {"Transparent", "Normal", "Opaque", "OpaqueIgnore"}, "Unexpected ink type: "},
    };
    for (const Case& c : cases)
    {
        VX_LogCapture log;
        for (std::size_t v = 0; v < c.expected.size(); ++v)
            EXPECT_EQ(c.text(static_cast<int>(v)), c.expected[v]) << c.unexpected;
        EXPECT_EQ(log.Size(), 0u);
        const int beyond = static_cast<int>(c.expected.size());
        EXPECT_EQ(c.text(beyond), "");
        EXPECT_EQ(c.text(-1), "");
        ASSERT_EQ(log.Size(), 2u) << c.unexpected;
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
        EXPECT_EQ(log.Texts()[0], c.unexpected + std::to_string(beyond));
        EXPECT_EQ(log.Texts()[1], c.unexpected + "-1");
    }
}

TEST_F(TRPR_UtilsTest, TintTexts)
{
    struct Case
    {
        TPDF_TintRecord entry;
        bool dash;
        std::string expected;
    };
    const Case cases[] = {
        {{0.5, 0, 0}, true, "-"},
        {{0.5, 0, 0}, false, "0.0"},
        {{0.125, 1, 0}, false, "12.5"},
        {{1.0, 1, 0}, true, "100.0"},
        {{0.3, 1, 1}, false, "~30.0"},
        {{0.3, 1, 3}, false, "~30.0"},
        {{0.5, 1, 2}, false, "#50.0"},
        {{0.5, 3, 2}, false, "#"},
        {{0.05, 1, 7}, false, "5.0"},
        {{0.0, 1, -2}, false, "0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRPR_FormatPropertyValue(c.entry, c.dash), c.expected)
            << c.entry.m_Tint << " flags " << c.entry.m_Flags << " use " << c.entry.m_Kind;
}

TEST_F(TRPR_UtilsTest, RangeNotesShowWholeNumbersOrPercentages)
{
    TRPR_ShowRangeError(0.1, 0.9, true);
    TRPR_ShowRangeError(1, 100, false);
    TRPR_ShowRangeError(0.03, 15.0, false);
    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "The value must be between 10% and 90%.");
    EXPECT_EQ(boxes[1].text, "The value must be between 1 and 100.");
    EXPECT_EQ(boxes[2].text, "The value must be between 0 and 15.");
}

CPDF_Color Cmyk(double c, double m, double y, double k)
{
    const double components[4] = {c, m, y, k};
    return CPDF_Color(components, 4);
}

ADM_RGBColor Corrected(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    XUTL_BlendColors(r, g, b);
    return ADM_RGBColor{static_cast<std::uint16_t>(r * 257), static_cast<std::uint16_t>(g * 257),
                        static_cast<std::uint16_t>(b * 257)};
}

TEST_F(TRPR_UtilsTest, CompositeColoursOfColorantMixes)
{
    const CPDF_Color cyan = Cmyk(1, 0, 0, 0);
    const CPDF_Color black = Cmyk(0, 0, 0, 1);
    ADM_RGBColor rgb;

    // Two cyans of 60 % add up to more than full cyan: clamped to 1.
    TRPR_CompositeColorantTints({{0.6, 1, 0}, {0.6, 1, 0}}, {cyan, cyan}, rgb);
    EXPECT_EQ(rgb, Corrected(0, 255, 255));

    TRPR_CompositeColorantTints({{1.0, 1, 0}}, {black}, rgb);
    EXPECT_EQ(rgb, (ADM_RGBColor{0, 0, 0}));

    // Half black: 0.5 x 65535 = 32767, 127 in 8 bits, a grey the correction keeps.
    TRPR_CompositeColorantTints({{0.5, 1, 0}}, {black}, rgb);
    EXPECT_EQ(rgb, (ADM_RGBColor{32639, 32639, 32639}));

    // No tints: white.
    TRPR_CompositeColorantTints({}, {cyan}, rgb);
    EXPECT_EQ(rgb, (ADM_RGBColor{65535, 65535, 65535}));

    // More tints than colours, and a one-component colour: the missing parts count as zero.
    const double gray[1] = {0.5};
    TRPR_CompositeColorantTints({{1.0, 1, 0}, {1.0, 1, 0}}, {CPDF_Color(gray, 1)}, rgb);
    EXPECT_EQ(rgb, Corrected(127, 255, 255));
}

// A trapping info whose order holds Cyan and Black, with the given common
// density limit and per-ink step limits.
TPDF_TrappingInfo MakeInfo(double densityLimit, double cyanStep, double blackStep, int cyanType = 1)
{
    TPDF_ColorantDetails details(nullptr);
    TPDF_DeviceColorant cyan;
    cyan.SetName("Cyan");
    cyan.SetColorantType(cyanType);
    TPDF_DeviceColorant black;
    details.AddColorant(cyan);
    details.AddColorant(black);
    details.SetTrapOrder({"Cyan", "Black"});
    TPDF_TrappingParameters params(nullptr);
    params.SetCommonDensityLimit(densityLimit);
    params.SetColorantZoneDetails("Cyan", TPDF_ColorantZoneDetail(cyanStep, 1.0));
    params.SetColorantZoneDetails("Black", TPDF_ColorantZoneDetail(blackStep, 1.0));
    return TPDF_TrappingInfo("TRAPPARAMS", params, details, nullptr);
}

TEST_F(TRPR_UtilsTest, ThresholdPositionMatchesDensityAndEveryStepLimit)
{
    const std::vector<TRPR_ThresholdEntry> map = {{0.3, 0.1}, {0.5, 0.25}, {0.7, 0.4}};
    EXPECT_EQ(TRPR_FindThresholdPosition(MakeInfo(0.5, 0.25, 0.25), map), 2);
    EXPECT_EQ(TRPR_FindThresholdPosition(MakeInfo(0.7 + 1.0 / 131072, 0.4, 0.4), map), 3);
    EXPECT_EQ(TRPR_FindThresholdPosition(MakeInfo(0.5, 0.25, 0.3), map), -1);
    EXPECT_EQ(TRPR_FindThresholdPosition(MakeInfo(0.6, 0.25, 0.25), map), -1);
    EXPECT_EQ(TRPR_FindThresholdPosition(MakeInfo(0.5, 0.25, 0.25), {}), -1);
}

TEST_F(TRPR_UtilsTest, InkTypeChangesAndChangesToOrFromTransparent)
{
    struct Case
    {
        int typeA, typeB;
        bool changed, transparent;
    };
    const Case cases[] = {{1, 1, false, false}, {1, 2, true, false}, {3, 2, true, false},
                          {0, 1, true, true},   {2, 0, true, true}};
    for (const Case& c : cases)
    {
        bool transparent = true;
        const bool changed = TRPR_CompareInkTypes(MakeInfo(0.5, 0.25, 0.25, c.typeA).GetTrappingDetails(),
                                                  MakeInfo(0.5, 0.25, 0.25, c.typeB).GetTrappingDetails(),
                                                  transparent);
        EXPECT_EQ(changed, c.changed) << c.typeA << " -> " << c.typeB;
        EXPECT_EQ(transparent, c.transparent) << c.typeA << " -> " << c.typeB;
    }
}
}  // namespace

namespace
{
// Groups objects by their kind, as the trap editor's key maker does.
class KindKeyMaker : public TPDF_ObjectKeyBase
{
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, std::uint16_t colorIndex) const override
    {
        return TPDF_ObjectKey(2, static_cast<std::uint16_t>(spec.GetKind()), colorIndex, 0, 0);
    }
};

TSIF_ObjectSpec ObjectOfKind(std::uintptr_t id, std::int32_t kind)
{
    return TSIF_ObjectSpec(id, kind, true, TPDF_TintList{{1.0, 1, 0}, {0.0, 0, 0}}, -2, -2, {});
}

TEST(TRPR_SelectionQueriesTest, OneSidedGroups)
{
    const TPDF_TintList bitmap{{0.5, 1, 2}, {0.0, 0, 0}};
    const TPDF_TintList plain{{0.2, 1, 0}, {0.4, 1, 0}};
    struct Case
    {
        const char* what;
        std::vector<std::int32_t> side1, side2;
        TPDF_TintList colorA, colorB;
        bool oneSided;
    };
    const Case cases[] = {
        {"one object against nothing, beside a bitmap", {7}, {}, bitmap, plain, true},
        {"the bitmap on the empty side", {7}, {}, plain, bitmap, false},
        {"one object on side 2 beside a bitmap", {}, {7}, plain, bitmap, true},
        {"two objects", {7, 8}, {}, bitmap, plain, false},
        {"objects on both sides", {7}, {8}, bitmap, plain, false},
    };
    const TPDF_ObjectKeyMaker maker(new KindKeyMaker());
    for (const Case& c : cases)
    {
        TPDF_SelectionList selection(2, maker);
        selection.ToggleBoundary(TPDF_BoundaryID(c.side1, c.side2), c.colorA, c.colorB);
        ASSERT_EQ(selection.GetNumGroups(), 1u) << c.what;
        EXPECT_EQ(TRPR_GroupHasOneSidedBoundary(selection, 0), c.oneSided) << c.what;
        EXPECT_EQ(TRPR_SelectionHasOneSidedGroup(selection), c.oneSided) << c.what;
    }

    TPDF_SelectionList selection(2, maker);
    EXPECT_FALSE(TRPR_SelectionHasOneSidedGroup(selection));
    selection.ToggleObject(ObjectOfKind(1, 0));
    EXPECT_FALSE(TRPR_SelectionHasOneSidedGroup(selection));
    selection.ToggleObject(ObjectOfKind(2, 8));  // complex bitmaps
    ASSERT_EQ(selection.GetNumGroups(), 2u);
    EXPECT_TRUE(TRPR_SelectionHasOneSidedGroup(selection));
    selection.ToggleBoundary(TPDF_BoundaryID({3}, {4}), plain, plain);
    EXPECT_TRUE(TRPR_SelectionHasOneSidedGroup(selection));
}

TEST_F(TRPR_UtilsTest, PageDeviceRectIsTheBleedBoxCutToCropAndMediaInViewSpace)
{
    // The view shows page 2 (612 x 792) at zoom 2, scrolled by (10, 20):
    // device x = 2 x - 10, device y = 2 (792 - y) - 20.
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, GRPH_Rect>> boxes;
        std::int16_t left, top, right, bottom;
    };
    const Case cases[] = {
        {"media box only", {}, -10, -20, 1214, 1564},
        {"bleed box beyond the crop box", {{"CropBox", {50, 60, 500, 700}}, {"BleedBox", {-10, -10, 700, 800}}},
         90, 164, 990, 1444},
        {"bleed box inside the crop box, stored upside down",
         {{"CropBox", {50, 60, 500, 700}}, {"BleedBox", {300, 400, 100, 100}}}, 190, 764, 590, 1364},
        {"crop box beyond the media box", {{"CropBox", {-100, -100, 400, 1000}}}, -10, -20, 790, 1564},
        {"fractions round to nearest", {{"BleedBox", {10.25, 20.5, 100.75, 200.2}}}, 11, 1164, 192, 1523},
    };
    host.OpenDocument();
    host.PageView().SetPageNumber(1);
    host.PageView().SetZoom(2.0);
    host.PageView().SetScroll(10, 20);
    const CPDF_Page page = CPDF_WrapPDDoc(host.document).GetPage(1);
    for (const Case& c : cases)
    {
        for (const char* key : {"CropBox", "BleedBox"})
            if (page.GetDict().KnownPath(key))
                page.GetDict().RemovePath(key);
        for (const auto& [key, box] : c.boxes)
            page.SetBox(key, box);
        HOST_DevRect out;
        TRPR_GetPageDeviceRect(HOST_PageViewModel::kPageView, out);
        EXPECT_EQ(out.left, c.left) << c.what;
        EXPECT_EQ(out.top, c.top) << c.what;
        EXPECT_EQ(out.right, c.right) << c.what;
        EXPECT_EQ(out.bottom, c.bottom) << c.what;
    }

    // At a zoom that takes the page past the device's range the rectangle is
    // cut to the range rather than failing.
    host.PageView().SetZoom(100.0);
    HOST_DevRect out;
    TRPR_GetPageDeviceRect(HOST_PageViewModel::kPageView, out);
    const HOST_DevRect expected =
        host.PageView().ClippedToDevice(HOST_FixedRect{10 * 65536 + 16384, 200 * 65536 + 13107, 100 * 65536 + 49152,
                                                       20 * 65536 + 32768});
    EXPECT_EQ(out.left, expected.left);
    EXPECT_EQ(out.top, expected.top);
    EXPECT_EQ(out.right, expected.right);
    EXPECT_EQ(out.bottom, expected.bottom);
    EXPECT_EQ(out.bottom, 32767);

    // A stored box beyond the fixed-point range is held at its ends.
    page.GetDict().RemovePath("BleedBox");
    page.SetBox("MediaBox", {-1e12, -1e12, 1e12, 1e12});
    TRPR_GetPageDeviceRect(HOST_PageViewModel::kPageView, out);
    const HOST_DevRect held =
        host.PageView().ClippedToDevice(HOST_FixedRect{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN});
    EXPECT_EQ(out.left, held.left);
    EXPECT_EQ(out.top, held.top);
    EXPECT_EQ(out.right, held.right);
    EXPECT_EQ(out.bottom, held.bottom);
}
}  // namespace
