// Entering pixel objects: processors shared between translated placements
// through links, the mask outline in each bitmap mode (traced, rectangle,
// refused and counted, colour keys and masked inline images not entered),
// and the overprint of shading patterns.

#include <gtest/gtest.h>

#include <algorithm>

#include "CPDF/shading/CPDF_Pattern.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_EngineContextRecords.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_ImageInput.h"
#include "TENG/input/iTENG_MaskProcessorCore.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

constexpr TENG_PathSetSteps kInputSteps{16, 64, 64, 16, 16, 16, 16, 16, 16, 16, 16, 16};

// A 2 x 1 CMYK image with a position mask: placements of it share a processor.
GLOB_Object PositionMaskedImage(const GLOB_Doc& doc)
{
    const std::string dict = "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                             "/ColorSpace /DeviceCMYK /Mask [0 20 0 20 0 20 0 20] >>";
    return doc.NewStream(GLOB_StreamData(std::string(8, '\x40')), doc.ParseObject(dict.c_str(), 0));
}

TEST(TENG_ImageInput, TranslatedPlacementsShareAProcessor)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const GLOB_Object image = PositionMaskedImage(doc);
    const auto placed = [&](double e, double f) {
        return CPDE_Element::MakeImageXObject("Im0", image, TENG_StateWithCTM(GRPH_Matrix(20, 0, 0, 10, e, f)),
                                              CPDF_MarkList(), CPDF_ResourcesDict());
    };
    TENG_ProcessorTable table;
    TENG_ObjectRecord first{}, second{}, other{};
    const CPDE_Element a = placed(5, 7), b = placed(105, 57);
    TENG_RegisterProcessor(TENG_ImageProcessor(s.names, s.spaces, s.colors, a, 72),
                           a.GetGraphicsState().GetCTM(), table, first);
    TENG_RegisterProcessor(TENG_ImageProcessor(s.names, s.spaces, s.colors, b, 72),
                           b.GetGraphicsState().GetCTM(), table, second);
    ASSERT_EQ(table.entries.size(), 1u);
    ASSERT_EQ(table.links.size(), 2u);
    EXPECT_EQ(first.imagePlacement, 0);
    EXPECT_EQ(second.imagePlacement, 1);
    EXPECT_EQ(table.links[0].processor, 0);
    EXPECT_EQ(table.links[0].dx, 0.0);
    EXPECT_EQ(table.links[1].processor, 0);
    EXPECT_EQ(table.links[1].dx, 100.0);
    EXPECT_EQ(table.links[1].dy, 50.0);
    EXPECT_TRUE(dynamic_cast<iTENG_MaskProcessorCore*>(table.entries[0].processor.GetCore()) != nullptr);

    // A stencil mask never shares; an empty handle finds an empty entry.
    const CPDE_Element stencil = TENG_ImageElement(doc, "<< /Width 8 /Height 1 /ImageMask true >>", "\x0F",
                                                   TENG_StateWithCTM(GRPH_Matrix(8, 0, 0, 1, 0, 0)));
    TENG_RegisterProcessor(TENG_ImageProcessor(s.names, s.spaces, s.colors, stencil, 72),
                           GRPH_Matrix(8, 0, 0, 1, 0, 0), table, other);
    TENG_RegisterProcessor(TENG_ImageProcessor(s.names, s.spaces, s.colors, stencil, 72),
                           GRPH_Matrix(8, 0, 0, 1, 3, 0), table, other);
    EXPECT_EQ(table.entries.size(), 3u);
    int32_t index = -1;
    EXPECT_FALSE(TENG_FindProcessor(TENG_ImageProcessor(), table, index));
    TENG_RegisterProcessor(TENG_ImageProcessor(), GRPH_Matrix(), table);
    EXPECT_TRUE(TENG_FindProcessor(TENG_ImageProcessor(), table, index));
    EXPECT_EQ(index, 3);
}

// The search answers the first equivalent entry however the table was
// filled: among many stencils (never shared), after entries appended by
// hand, and after the table was emptied and filled again.
TEST(TENG_ImageInput, ProcessorSearchFindsTheFirstEquivalentEntry)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const GLOB_Object image = PositionMaskedImage(doc);
    const auto placed = [&](double e) {
        const CPDE_Element element = CPDE_Element::MakeImageXObject(
            "Im0", image, TENG_StateWithCTM(GRPH_Matrix(20, 0, 0, 10, e, 0)), CPDF_MarkList(), CPDF_ResourcesDict());
        return TENG_ImageProcessor(s.names, s.spaces, s.colors, element, 72);
    };
    const CPDE_Element stencil = TENG_ImageElement(doc, "<< /Width 8 /Height 1 /ImageMask true >>", "\x0F",
                                                   TENG_StateWithCTM(GRPH_Matrix(8, 0, 0, 1, 0, 0)));
    const TENG_ImageProcessor mask(s.names, s.spaces, s.colors, stencil, 72);

    TENG_ProcessorTable table;
    for (int i = 0; i < 50; ++i)
        TENG_RegisterProcessor(mask, GRPH_Matrix(), table);
    TENG_RegisterProcessor(placed(0), GRPH_Matrix(), table);      // entry 50
    TENG_RegisterProcessor(TENG_ImageProcessor(), GRPH_Matrix(), table);  // entry 51
    table.entries.push_back(TENG_ProcessorEntry{TENG_ImageProcessor(), GRPH_Matrix()});  // 52, by hand
    table.entries.push_back(TENG_ProcessorEntry{placed(9), GRPH_Matrix()});              // 53, by hand
    EXPECT_EQ(table.entries.size(), 54u);
    int32_t index = -1;
    EXPECT_FALSE(TENG_FindProcessor(mask, table, index));
    ASSERT_TRUE(TENG_FindProcessor(placed(30), table, index));
    EXPECT_EQ(index, 50);
    ASSERT_TRUE(TENG_FindProcessor(TENG_ImageProcessor(), table, index));
    EXPECT_EQ(index, 51);

    table.entries.clear();
    table.links.clear();
    EXPECT_FALSE(TENG_FindProcessor(placed(30), table, index));
    EXPECT_FALSE(TENG_FindProcessor(TENG_ImageProcessor(), table, index));
    TENG_RegisterProcessor(mask, GRPH_Matrix(), table);
    TENG_RegisterProcessor(placed(0), GRPH_Matrix(), table);
    ASSERT_TRUE(TENG_FindProcessor(placed(5), table, index));
    EXPECT_EQ(index, 1);
}

TEST(TENG_ImageInput, MaskOutlineByBitmapMode)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const GRPH_Matrix ctm(40, 0, 0, 20, 10, 10);
    // 4 x 2 stencil: one painted block of 2 x 2 pixels (clear bits painted).
    const CPDE_Element stencil =
        TENG_ImageElement(doc, "<< /Width 4 /Height 2 /ImageMask true >>", "\x3F\x3F", TENG_StateWithCTM(ctm));
    const CPDE_Element shortStencil =
        TENG_ImageElement(doc, "<< /Width 4 /Height 2 /ImageMask true >>", "\x3F", TENG_StateWithCTM(ctm));
    struct Case {
        const char* name;
        const CPDE_Element* element;
        int32_t mode;
        int result;
        int32_t counted;
        double areaWidth;  // width of the mask's outline (units)
    };
    const Case cases[] = {
        {"traced", &stencil, TENG_BailOutState::kTrapAll, TENG_kMaskTraced, 0, 20},
        {"complex ignored but simple", &stencil, TENG_BailOutState::kIgnoreComplex, TENG_kMaskTraced, 0, 20},
        {"all ignored", &stencil, TENG_BailOutState::kIgnoreAll, TENG_kMaskRectangle, 1, 40},
        {"short data", &shortStencil, TENG_BailOutState::kTrapAll, TENG_kMaskRectangle, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VX_LogCapture log;
        TENG_PathSet a(kInputSteps), w1(kInputSteps), w2(kInputSteps);
        // A clip group of one box ahead of the mask.
        TENG_AddBoxSubPath(TENG_Box{0, 100, 0, 100}, a);
        TENG_BailOutState record;
        record.Init();
        record.trapMode = c.mode;
        int result = 0;
        ASSERT_EQ(TENG_PrepareMaskOutline(*c.element, ctm, a, record, result, w1, w2), 1);
        record.Stop();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(record.complexCount, c.counted);
        ASSERT_EQ(a.groupSplit, 1);
        ASSERT_EQ(a.subPathCount, 2);
        TENG_Box clip, outline;
        TENG_PathSet::GetBounds(a, 0, 0, clip, 1);
        TENG_PathSet::GetBounds(a, 1, 1, outline, 1);
        EXPECT_EQ(clip.xmax, 100);
        EXPECT_NEAR(outline.xmax - outline.xmin, c.areaWidth, 1e-9);
        EXPECT_NEAR(outline.ymax - outline.ymin, 20, 1e-9);
    }

    // Colour-key images and masked inline images are not entered.
    const CPDE_Element keyed = TENG_ImageElement(
        doc, "<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK /Mask [0 1 0 1 0 1 0 1] >>",
        std::string(4, '\0'), TENG_StateWithCTM(ctm));
    TENG_PathSet a(kInputSteps), w1(kInputSteps), w2(kInputSteps);
    TENG_BailOutState record;
    record.Init();
    int result = 0;
    EXPECT_EQ(TENG_PrepareMaskOutline(keyed, ctm, a, record, result, w1, w2), 0);
    EXPECT_EQ(a.subPathCount, 0);
}

TEST(TENG_ImageInput, PatternOverprint)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    struct Case {
        const char* gs;
        bool fill;
        bool found, value;
    };
    const Case cases[] = {
        {"", true, false, false},
        {"/ExtGState << /OP true >>", true, true, true},
        {"/ExtGState << /OP true /op false >>", true, true, false},
        {"/ExtGState << /op true >>", false, false, false},
        {"/ExtGState << /OP true /op false >>", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gs);
        const std::string text = std::string("<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray "
                                             "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] "
                                             "/C1 [1] /N 1 >> >> ") +
                                 c.gs + " >>";
        const CPDF_Pattern pattern(doc.ParseObject(text.c_str(), 0));
        bool found = true, value = true;
        TENG_GetPatternOverprint(pattern, c.fill, found, value);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace

namespace {

uint32_t g_InputNow = 0;
uint32_t InputTestClock() { return g_InputNow; }

TEST(TENG_ImageInput, TimedOutMaskEnteredOnceAsItsRectangle)
{
    VX_LogCapture log;  // the slow-bitmap warning
    const GLOB_ClockFunction previous = GLOB_SetProcessClock(&InputTestClock);
    g_InputNow = 1000;
    TENG_ResetEngineClockForTests();
    TENG_PathSet a(kInputSteps), work(kInputSteps);
    TENG_AddBoxSubPath(TENG_Box{0, 100, 0, 100}, a);  // clip group
    const double staircase[6] = {10, 0, 0, 10, 20, 30};
    TENG_AddUnitSquare(a, staircase);  // stands for the traced outline
    TENG_BailOutState record;
    record.Init();
    record.trapMode = TENG_BailOutState::kIgnoreComplex;
    record.pixelWidth = record.pixelHeight = 1.0;
    const double m[6] = {40, 0, 0, 20, 5, 6};
    std::copy(m, m + 6, record.imageMatrix);
    ASSERT_FALSE(record.Start());  // the clock runs

    struct Call {
        int32_t a, b, c, d, flags, subPaths;
        TENG_Box object;
    };
    std::vector<Call> calls;
    const auto insert = [&](TENG_PathSet& ps, int32_t oa, int32_t ob, int32_t rc, int32_t rd, int32_t flags) {
        Call call{oa, ob, rc, rd, flags, ps.subPathCount, {}};
        TENG_PathSet::GetBounds(ps, ps.subPathCount - 1, ps.subPathCount - 1, call.object, 1);
        calls.push_back(call);
        if (calls.size() == 1) {
            // The analysis polls past the hard deadline.
            EXPECT_EQ(ps.budget, &record);
            g_InputNow += 3600 * 1000;
            EXPECT_TRUE(ps.budget->PollDeadlines());
            return false;
        }
        return true;
    };
    EXPECT_TRUE(TENG_InsertWithTimeOutRetry(a, record, TENG_kMaskFlagTraced, -1, -1, 1, 1, work, insert));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].flags, TENG_kMaskFlagTraced);
    EXPECT_EQ(calls[1].a, 0);
    EXPECT_EQ(calls[1].b, 1);
    EXPECT_EQ(calls[1].d, 1);
    EXPECT_EQ(calls[1].flags, TENG_kMaskFlagRectangle);
    EXPECT_EQ(calls[1].subPaths, 2);  // clip and one rectangle
    EXPECT_EQ(calls[1].object.xmin, 5);
    EXPECT_EQ(calls[1].object.xmax, 45);
    EXPECT_EQ(calls[1].object.ymin, 6);
    EXPECT_EQ(calls[1].object.ymax, 26);
    EXPECT_EQ(a.groupSplit, 1);
    EXPECT_EQ(record.complexCount, 1);
    EXPECT_EQ(record.enabled, 0);
    GLOB_SetProcessClock(previous);
    TENG_ResetEngineClockForTests();
}

}  // namespace
