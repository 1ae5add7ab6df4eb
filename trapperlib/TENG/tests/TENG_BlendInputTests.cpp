// Blend input: steps marked as blend members are collected and entered as one
// object, a rendered image or one vector object, through a recording entry.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "TENG/TENG_Exception.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_ScratchPathSets.h"
#include "TENG/input/TENG_BlendCollection.h"
#include "TENG/input/TENG_BlendEntry.h"
#include "TENG/input/TENG_InputBlendElement.h"
#include "TENG_BlendTestSupport.h"
#include "TENG_ProcessorTestSupport.h"
#include "TENG_RegionTestSupport.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_blend_test;

namespace {

// What the engine was asked to do with finished blends.
class RecordingEntry : public TENG_BlendEntry
{
public:
    struct Entered {
        int32_t type;
        int32_t objectId;
        int32_t order;
        double area;
        TENG_Box box;
        int32_t clipCount;
    };
    std::vector<Entered> entered;
    std::vector<RenderedBlend> images;
    std::vector<std::vector<float>> objectColors;
    std::vector<float> average = {0.2f, 0.6f, 0.0f, 0.0f};

    bool InsertObject(TENG_PathSet& paths, TENG_EngineContext& context, int32_t objectId,
                      const TENG_BlendObjectRecord& record, int32_t order, const float*, const uint8_t*,
                      int32_t& objectIndex) override
    {
        Entered e{record.type, objectId, order, teng_bool_test::ClockwiseArea(paths, paths.groupSplit), {}, paths.groupSplit};
        TENG_PathSet::GetBounds(paths, paths.groupSplit, -1, e.box, 0);
        entered.push_back(e);
        TENG_ObjectRecord r{};
        r.externalId = objectId;
        r.colourRow = -1;
        r.box[0] = static_cast<float>(e.box.xmin);
        r.box[1] = static_cast<float>(e.box.xmax);
        r.box[2] = static_cast<float>(e.box.ymin);
        r.box[3] = static_cast<float>(e.box.ymax);
        context.objects.Append<TENG_ObjectRecord>(r);
        objectIndex = context.objects.count - 1;
        return true;
    }
    void RegisterImage(TENG_EngineContext&, int32_t, const CPDE_Element& element, std::vector<float>& avg) override
    {
        images.push_back(ReadRendered(element));
        avg = average;
    }
    void SetObjectColors(TENG_EngineContext&, int32_t, int32_t count, const float* colors, const uint8_t*) override
    {
        objectColors.emplace_back(colors, colors + count);
    }
};

class TENG_BlendInput : public ::testing::Test {
protected:
    TENG_RegionPage page{4};
    std::unique_ptr<TENG_PathSet> sets[5];
    TENG_ScratchPathSets w;
    TENG_PathSet A{teng_bool_test::kBoolSteps};
    GLOB_Doc doc = TENG_NewTestDoc();
    RecordingEntry entry;
    int32_t order = 10;

    void SetUp() override
    {
        TENG_BlendCollection::ResetInstance();
        page.c.parameters.separationNames = {"Cyan", "Magenta", "Yellow", "Black"};
        page.c.parameters.samplingResolution = 72.0;
        page.c.sameDirOverlapFactor = page.c.oppositeDirOverlapFactor = 0.5;
        page.c.zeroTolerance = 1e-11;
        for (int i = 0; i < 5; ++i) {
            sets[i] = std::make_unique<TENG_PathSet>(teng_bool_test::kBoolSteps);
            w.sets[i] = sets[i].get();
        }
        for (TENG_PathSet* s : {&A, sets[0].get(), sets[1].get(), sets[2].get(), sets[3].get(), sets[4].get()}) {
            s->pardlim = 0.03;
            s->zeroTolerance = 1e-11;
            s->sameDirOverlapFactor = s->oppositeDirOverlapFactor = 0.5;
        }
    }
    void TearDown() override
    {
        TENG_BlendCollection::ResetInstance();
        TENG_PlanarAnalysisState::Reset();
    }

    // One step: its mark tag, its rectangle (clip rectangle before it when
    // given) and its colour.
    int Feed(const std::string& tag, const std::vector<double>& rect, const CPDF_Color& color,
             const CPDF_ColorSpace& space = CPDF_ColorSpace::MakeDeviceCMYK(), const std::vector<double>& clip = {},
             std::vector<float> vector = {})
    {
        TENG_BlendStepInput step;
        step.objectId = TPDF_ParseObjectTag(tag, &step.markKind);
        A.Clear();
        if (!clip.empty()) {
            teng_bool_test::AddRect(A, clip[0], clip[1], clip[2], clip[3]);
            A.groupSplit = 1;
        }
        if (!rect.empty())
            teng_bool_test::AddRect(A, rect[0], rect[1], rect[2], rect[3]);
        if (vector.empty())
            for (int32_t i = 0; i < 4; ++i)
                vector.push_back(i < color.GetNumComponents() ? static_cast<float>(color.GetComponent(i)) : 0.0f);
        step.colors = vector.data();
        step.erosion = 1.5 * 0.03;
        step.space = space;
        step.color = color;
        return TENG_InputBlendElement(step, A, page.c, order, w, doc, entry);
    }
};

CPDF_Color Cmyk(double c, double m = 0, double y = 0, double k = 0)
{
    const double v[4] = {c, m, y, k};
    return CPDF_Color(v, 4);
}

}  // namespace

TEST_F(TENG_BlendInput, OneColourBlendIsOneVectorObject)
{
    EXPECT_EQ(Feed(TPDF_MakeObjectTag(7, 1), {10, 10, 20, 30}, Cmyk(0.5)), 1);
    EXPECT_EQ(page.c.blendState, TENG_kBlendOpen);
    EXPECT_EQ(Feed(TPDF_MakeObjectTag(7, 1), {20, 10, 30, 30}, Cmyk(0.5)), 1);
    EXPECT_EQ(order, 10);
    EXPECT_EQ(Feed(TPDF_MakeObjectTag(7, 2), {30, 10, 40, 30}, Cmyk(0.5)), 1);

    ASSERT_EQ(entry.entered.size(), 1u);
    EXPECT_EQ(entry.entered[0].type, 0);
    EXPECT_EQ(entry.entered[0].objectId, 7);
    EXPECT_EQ(entry.entered[0].order, 10);
    // The united 30 x 20 steps, eroded by 0.045 on every side.
    EXPECT_NEAR(entry.entered[0].area, (30 - 0.09) * (20 - 0.09), 0.05);
    EXPECT_TRUE(entry.images.empty());
    EXPECT_EQ(order, 11);
    EXPECT_EQ(page.c.blendState, TENG_kBlendNone);
}

TEST_F(TENG_BlendInput, VaryingBlendIsOneRenderedImageObject)
{
    Feed(TPDF_MakeObjectTag(3, 1), {10.2, 10.2, 20.2, 29.8}, Cmyk(0.2));
    Feed(TPDF_MakeObjectTag(3, 1), {20.2, 10.2, 30.2, 29.8}, Cmyk(0.5));
    EXPECT_EQ(Feed(TPDF_MakeObjectTag(3, 2), {30.2, 10.2, 39.8, 29.8}, Cmyk(0.8)), 1);

    ASSERT_EQ(entry.entered.size(), 1u);
    EXPECT_EQ(entry.entered[0].type, 3);
    EXPECT_NEAR(entry.entered[0].area, (29.6 - 0.09) * (19.6 - 0.09), 0.05);
    ASSERT_EQ(entry.images.size(), 1u);
    const RenderedBlend& im = entry.images[0];
    ASSERT_EQ(im.entries, 4);
    EXPECT_EQ(im.lookup.substr(4, 1), std::string(1, char(51)));
    EXPECT_EQ(im.lookup.substr(12, 1), std::string(1, char(204)));
    // The object's colours: the processor's average over the painted fraction,
    // at most 1.
    std::size_t painted = 0;
    for (char b : im.grid)
        painted += b != 0;
    const double coverage = static_cast<double>(painted) / static_cast<double>(im.grid.size());
    ASSERT_EQ(entry.objectColors.size(), 1u);
    EXPECT_NEAR(entry.objectColors[0][0], std::min(0.2 / coverage, 1.0), 1e-5);
    EXPECT_NEAR(entry.objectColors[0][1], std::min(0.6 / coverage, 1.0), 1e-5);
    EXPECT_EQ(order, 11);
}

TEST_F(TENG_BlendInput, StepOutsideTheClipBoxAddsNothing)
{
    // Clip 10 .. 40 x 10 .. 30; at 72 dpi its box grows by 3 - 0.5 = 2.5.
    Feed(TPDF_MakeObjectTag(5, 1), {10.2, 10.2, 20.2, 29.8}, Cmyk(0.2), CPDF_ColorSpace::MakeDeviceCMYK(),
         {10, 10, 40, 30});
    EXPECT_EQ(Feed(TPDF_MakeObjectTag(5, 1), {60, 10, 70, 30}, Cmyk(0.5)), 1);
    EXPECT_EQ(page.c.blendState, TENG_kBlendOpen);
    Feed(TPDF_MakeObjectTag(5, 2), {20.2, 10.2, 30.2, 29.8}, Cmyk(0.8));

    ASSERT_EQ(entry.entered.size(), 1u);
    EXPECT_EQ(entry.entered[0].clipCount, 1);
    EXPECT_LT(entry.entered[0].box.xmax, 30.3);
    ASSERT_EQ(entry.images.size(), 1u);
    EXPECT_EQ(entry.images[0].entries, 3);  // two steps
}

TEST_F(TENG_BlendInput, IndexedStepsTakeTheLookupColour)
{
    const std::string lookup = {char(10), 0, 0, 0, char(100), char(50), 0, 0, char(250), char(150), char(20), 0};
    const CPDF_ColorSpace indexed(
        CPDF_IndexedColorSpace(doc, CPDF_ColorSpace::MakeDeviceCMYK(), 3, GLOB_StreamData(lookup)));
    Feed(TPDF_MakeObjectTag(9, 1), {10.2, 10.2, 20.2, 29.8}, CPDF_Color(std::vector<double>{0}), indexed);
    Feed(TPDF_MakeObjectTag(9, 1), {20.2, 10.2, 30.2, 29.8}, CPDF_Color(std::vector<double>{1}), indexed);
    Feed(TPDF_MakeObjectTag(9, 2), {30.2, 10.2, 39.8, 29.8}, CPDF_Color(std::vector<double>{2}), indexed);
    ASSERT_EQ(entry.images.size(), 1u);
    EXPECT_EQ(entry.images[0].base.GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(entry.images[0].lookup, std::string(4, '\0') + lookup);
}

TEST_F(TENG_BlendInput, FailedBlendsAreDroppedAndTheNextStartsClean)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    const std::vector<Case> cases = {
        // An erosion that leaves no finite outline cannot be rendered.
        {"infinite erosion",
         [&] {
             Feed(TPDF_MakeObjectTag(1, 1), {10, 10, 20, 30}, Cmyk(0.2));
             TENG_BlendStepInput step;
             step.markKind = 2;
             step.objectId = 1;
             step.erosion = std::numeric_limits<double>::infinity();
             step.space = CPDF_ColorSpace::MakeDeviceCMYK();
             step.color = Cmyk(0.8);
             A.Clear();
             teng_bool_test::AddRect(A, 20, 10, 30, 30);
             EXPECT_EQ(TENG_InputBlendElement(step, A, page.c, order, w, doc, entry), 0);
         },
         "BLEND TOO LARGE TO RENDER"},
        {"clip lost in element input",
         [&] {
             page.c.blendState = TENG_kBlendLostClipOrSpace;
             EXPECT_EQ(Feed(TPDF_MakeObjectTag(1, 1), {10, 10, 20, 30}, Cmyk(0.2)), 0);
             EXPECT_EQ(Feed(TPDF_MakeObjectTag(1, 2), {20, 10, 30, 30}, Cmyk(0.8)), 0);
         },
         nullptr},
        {"unusable Indexed base",
         [&] {
             const CPDF_ColorSpace bad(CPDF_IndexedColorSpace(doc, CPDF_ColorSpace::MakePatternSpace(), 2,
                                                               GLOB_StreamData(std::string(8, '\0'))));
             EXPECT_EQ(Feed(TPDF_MakeObjectTag(1, 1), {10, 10, 20, 30}, Cmyk(0.2), bad), 0);
             EXPECT_EQ(Feed(TPDF_MakeObjectTag(1, 2), {20, 10, 30, 30}, Cmyk(0.8)), 0);
         },
         "BLEND: BAS COLOUR SPACE"},
        {"grid too large",
         [&] {
             Feed(TPDF_MakeObjectTag(1, 1), {0, 0, 20000, 10}, Cmyk(0.2));
             EXPECT_EQ(Feed(TPDF_MakeObjectTag(1, 2), {20000, 0, 40000, 10}, Cmyk(0.8)), 0);
         },
         "BLEND TOO LARGE TO RENDER"},
        {"colour matching space",
         [&] {
             Feed(TPDF_MakeObjectTag(1, 1), {10, 10, 20, 30}, CPDF_Color(std::vector<double>{1, 0, 0}),
                  CPDF_ColorSpace::MakeDeviceRGB());
             EXPECT_THROW(Feed(TPDF_MakeObjectTag(1, 2), {20, 10, 30, 30}, Cmyk(0.8)), TENG_Exception);
         },
         "Unsupported blend color space DeviceRGB"},
    };
    for (const Case& c : cases) {
        entry = RecordingEntry();
        order = 10;
        VX_LogCapture log;
        c.run();
        EXPECT_TRUE(entry.entered.empty()) << c.what;
        EXPECT_EQ(order, 11) << c.what;
        EXPECT_EQ(page.c.blendState, TENG_kBlendNone) << c.what;
        if (c.message) {
            const std::vector<std::string> texts = log.Texts();
            bool found = false;
            for (std::size_t i = 0; i < texts.size(); ++i)
                found |= log.Lines()[i].level == GLIB_LOG_ERROR && texts[i] == c.message;
            EXPECT_TRUE(found) << c.what;
        }
        // The next blend starts clean.
        Feed(TPDF_MakeObjectTag(2, 1), {10.2, 10.2, 20.2, 29.8}, Cmyk(0.1));
        EXPECT_EQ(Feed(TPDF_MakeObjectTag(2, 2), {20.2, 10.2, 30.2, 29.8}, Cmyk(0.9)), 1) << c.what;
        ASSERT_EQ(entry.entered.size(), 1u) << c.what;
        EXPECT_EQ(entry.entered[0].objectId, 2) << c.what;
        ASSERT_EQ(entry.images.size(), 1u) << c.what;
        EXPECT_EQ(entry.images[0].entries, 3) << c.what;
        EXPECT_EQ(order, 12) << c.what;
    }
}
