// Trap generation's entries on pages built by the page input: the pass
// counter, retrapping, keep-away, boundaries and trap records, the two edits,
// and the trap-ID set after a cancel, a failure or a throw. The object
// builder's pixel steps on hand-made image objects: at least one pixel, a
// step lost above 15 points, axes turned by 90 degrees, and widths that make
// no trap.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/content/CPDF_Path.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_PathOperator.h"
#include "REND/REND_OneBitBitmap.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_KeepAwaySettings.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TENG/trapgen/TENG_BuildAndWriteTraps.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapEntryPoints.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TENG_DecisionTestSupport.h"

namespace {

// Keeps every trap element on its way to the writer.
class EntryTrapCollector : public CPDE_ElementProcessorBase {
public:
    explicit EntryTrapCollector(std::vector<CPDE_Element>* traps) : m_Traps(traps) {}
    CPDE_ElementProcessorBase* Clone() const override { return new EntryTrapCollector(*this); }
    void ProcessElement(CPDE_Element& element) override
    {
        if (!TPDF_GetElementTrapMark(element).m_Boundary.IsEmpty())
            m_Traps->push_back(element);
        PassToNext(element);
    }

private:
    std::vector<CPDE_Element>* m_Traps;
};

class CancelFrom : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return armed; }
    bool armed = true;
};

std::string MarkedRect(int32_t id, const char* cmyk, double x, double y, double w, double h)
{
    return "/" + TPDF_MakeObjectTag(id, 0) + " BMC " + cmyk + " k " + std::to_string(x) + " " + std::to_string(y) +
           " " + std::to_string(w) + " " + std::to_string(h) + " re f EMC\n";
}

// Yellow 1, cyan 2 inside it, magenta 3 apart on paper.
const std::string kEntryPage = MarkedRect(1, "0 0 1 0", 20, 20, 100, 100) + MarkedRect(2, "1 0 0 0", 50, 50, 40, 40) +
                               MarkedRect(3, "0 1 0 0", 150, 150, 30, 30);

class TENG_TrapEntries : public ::testing::Test {
protected:
    TENG_TrapEntries() { doc.Create("%PDF-1.4", 0); }
    ~TENG_TrapEntries() override
    {
        sink.reset();
        list.reset();
        TENG_EngineGlobals::ResetForTests();
    }

    TENG_EngineContext& Build(const std::string& content)
    {
        const double box[4] = {0, 0, 200, 200};
        list = std::make_unique<TENG_DisplayList>(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
        CPDE_ElementParser source(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        list->Build(&source, nullptr);
        TPDF_TrappingParameters parameters(&doc);
        parameters.SetTrapWidth(2.0);
        TPDF_MakeTrapSettings(list->GetCore().GetParameters(), parameters, settings);
        NewSink();
        return *list->GetCore().GetEngine();
    }
    void NewSink()
    {
        traps.clear();
        sink = std::make_unique<CPDE_ContentRewriter>(GLOB_StreamData(std::string()), resources, 0);
        sink->InstallWriter(EntryTrapCollector(&traps));
    }
    std::vector<TPDF_BoundaryID> SetIds() const
    {
        std::vector<TPDF_BoundaryID> out;
        for (const auto& e : list->GetCore().GetEngine()->trapIds.entries())
            out.push_back(*e.id);
        return out;
    }
    // A record of the cyan-yellow boundary as trap generation writes it.
    TPDF_TrapMark CyanYellowRecord(bool reversed) const
    {
        TPDF_TrapMark m;
        m.m_Boundary = reversed ? TPDF_BoundaryID({1}, {2}) : TPDF_BoundaryID({2}, {1});
        m.m_Kind = 0;
        m.m_Width = m.m_Height = 2.0;
        m.m_TrapShaping = 0;
        m.m_LineJoin = 0;
        m.m_MiterLimit = 4.0;
        m.m_MiteredCorners = m.m_ClippedChokes = 0;
        m.m_Direction = reversed ? 1 : 0;  // in the cyan square either way
        m.m_Edited = 0;
        m.m_Colors = {{0.0, 1, 0}, {0.0, 0, 0}, {1.0, 1, 0}, {0.0, 0, 0}};
        return m;
    }

    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources = (doc.Create("%PDF-1.4", 0), doc.NewDict(0, false));
    CPDF_Page page{doc.ParseObject("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>", 0)};
    std::unique_ptr<TENG_DisplayList> list;
    std::unique_ptr<CPDE_ContentRewriter> sink;
    std::vector<CPDE_Element> traps;
    TENG_TrapSettings settings;
};

TEST_F(TENG_TrapEntries, EmptyPageCountsThePassAndWritesNothing)
{
    TENG_EngineContext& c = Build("");
    const int32_t pass = c.trapPass;
    EXPECT_EQ(TENG_TrapPage(c, settings, *sink, nullptr), 0);
    EXPECT_EQ(c.trapPass, pass + 1);
    EXPECT_TRUE(traps.empty());
    EXPECT_EQ(c.trapIds.size(), 0u);
}

TEST_F(TENG_TrapEntries, RetrapKeepAwayAndBoundaryLists)
{
    TENG_EngineContext& c = Build(kEntryPage);
    const struct {
        const char* name;
        std::function<int32_t()> call;
        int32_t count;
    } steps[] = {
        {"first pass", [&] { settings.retrapCommonBoundaries = false; return TENG_TrapPage(c, settings, *sink, nullptr); }, 1},
        {"no retrap", [&] { return TENG_TrapPage(c, settings, *sink, nullptr); }, 0},
        {"retrap", [&] { settings.retrapCommonBoundaries = true; return TENG_TrapPage(c, settings, *sink, nullptr); }, 1},
        {"keep-away retraps", [&] {
             TENG_KeepAwaySettings k;
             k.horizontalWidth = k.verticalWidth = 1.0;
             k.miterLimit = 4.0;
             return TENG_KeepAway(c, k, *sink, nullptr); }, 1},
        {"listed boundary, not retrapped", [&] {
             settings.retrapCommonBoundaries = false;
             return TENG_TrapBoundaries(c, settings, {TPDF_BoundaryID({2}, {1})}, *sink, nullptr); }, 0},
        {"listed boundary, retrapped", [&] {
             settings.retrapCommonBoundaries = true;
             return TENG_TrapBoundaries(c, settings, {TPDF_BoundaryID({1}, {2})}, *sink, nullptr); }, 1},
        {"boundary of an object that is gone", [&] {
             return TENG_TrapBoundaries(c, settings, {TPDF_BoundaryID({9}, {1})}, *sink, nullptr); }, 0},
        {"boundary against paper", [&] {
             return TENG_TrapBoundaries(c, settings, {TPDF_BoundaryID({3}, {})}, *sink, nullptr); }, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        NewSink();
        EXPECT_EQ(s.call(), s.count);
        EXPECT_EQ(static_cast<int32_t>(traps.empty() ? 0 : 1), s.count);
        EXPECT_EQ(SetIds(), std::vector<TPDF_BoundaryID>{TPDF_BoundaryID({1}, {2})});
        EXPECT_FALSE(c.trapIds.incrementMode());
    }
}

TEST_F(TENG_TrapEntries, CancelLeavesTheSetAsItWas)
{
    TENG_EngineContext& c = Build(kEntryPage);
    settings.retrapCommonBoundaries = false;
    ASSERT_EQ(TENG_TrapPage(c, settings, *sink, nullptr), 1);
    ASSERT_FALSE(traps.empty());
    const std::vector<CPDE_Element> trap = traps;
    const std::vector<TPDF_BoundaryID> before = SetIds();
    settings.retrapCommonBoundaries = true;  // the set is emptied before the build
    CPDF_Path shape;
    shape.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(45, 45));
    shape.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(55, 45));
    shape.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(55, 55));
    const struct {
        const char* name;
        std::function<void(GNRC_CancelCallback*)> call;
    } calls[] = {
        {"trap page", [&](GNRC_CancelCallback* cb) { TENG_TrapPage(c, settings, *sink, cb); }},
        {"boundaries", [&](GNRC_CancelCallback* cb) { TENG_TrapBoundaries(c, settings, before, *sink, cb); }},
        {"keep-away", [&](GNRC_CancelCallback* cb) { TENG_KeepAway(c, TENG_KeepAwaySettings{}, *sink, cb); }},
        {"records", [&](GNRC_CancelCallback* cb) { TENG_WriteTrapRecords(c, {CyanYellowRecord(false)}, *sink, cb); }},
        {"rewrite", [&](GNRC_CancelCallback* cb) {
             TENG_ApplyTrapEdits(c, {}, {TPDF_GetElementTrapMark(trap[0])}, {trap}, *sink, cb); }},
        {"shape edit", [&](GNRC_CancelCallback* cb) {
             TENG_EditTrapShape(c, true, shape, GRPH_Matrix(), trap, *sink, cb); }},
    };
    for (const auto& k : calls) {
        SCOPED_TRACE(k.name);
        CancelFrom cancel;
        EXPECT_THROW(k.call(&cancel), GLIB_Exception);
        EXPECT_FALSE(c.trapIds.incrementMode());
        EXPECT_EQ(SetIds(), before);
        EXPECT_TRUE(c.trapIds.removed().empty() || SetIds() == before);
    }
}

TEST_F(TENG_TrapEntries, TrapRecordsByKindAndSideOrder)
{
    TENG_EngineContext& c = Build(kEntryPage);
    TPDF_TrapMark spread = CyanYellowRecord(false);
    spread.m_Kind = 1;
    spread.m_Boundary = TPDF_BoundaryID({2}, {});
    TPDF_TrapMark unknown = CyanYellowRecord(false);
    unknown.m_Kind = 7;
    TPDF_TrapMark badWidth = CyanYellowRecord(false);
    badWidth.m_Width = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        TPDF_TrapMark record;
        bool written;
    } cases[] = {
        {"boundary record", CyanYellowRecord(false), true},
        {"sides reversed", CyanYellowRecord(true), true},
        {"spread of a vector object", spread, false},
        {"unknown kind", unknown, false},
        {"width not finite", badWidth, false},
    };
    std::vector<double> areas;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.trapIds.clear(1);
        NewSink();
        TENG_WriteTrapRecords(c, {k.record}, *sink, nullptr);
        EXPECT_EQ(!traps.empty(), k.written);
        EXPECT_EQ(c.trapIds.contains(k.record.m_Boundary), k.written);
        if (traps.empty())
            continue;
        const TPDF_TrapMark written = TPDF_GetElementTrapMark(traps[0]);
        EXPECT_EQ(written.m_Boundary, k.record.m_Boundary);
        // The trap lies in the cyan square whichever order the sides have.
        std::vector<int32_t> side1, side2;
        written.m_Boundary.GetSides(&side1, &side2);
        EXPECT_EQ(written.m_Direction == 0 ? side1 : side2, std::vector<int32_t>{2});
        const GRPH_Rect bounds = traps[0].AsPathElement()->GetPath().GetBounds();
        EXPECT_NEAR(bounds.x0, 50.0, 0.1);
        EXPECT_NEAR(bounds.x1, 90.0, 0.1);
    }
}

TEST_F(TENG_TrapEntries, EditsFailOrRewriteAndKeepTheSet)
{
    TENG_EngineContext& c = Build(kEntryPage);
    settings.retrapCommonBoundaries = false;
    ASSERT_EQ(TENG_TrapPage(c, settings, *sink, nullptr), 1);
    const std::vector<CPDE_Element> trap = traps;
    const std::vector<TPDF_BoundaryID> before = SetIds();
    CPDF_Path shape;
    shape.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(40, 40));
    shape.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(40, 60));
    shape.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(60, 60));
    shape.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(60, 40));
    shape.AddOperator(GRPH_PathOperator::ClosePath);
    CPDF_Path notFinite = shape;
    notFinite.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(std::nan(""), 3));

    NewSink();
    EXPECT_FALSE(TENG_EditTrapShape(c, true, shape, GRPH_Matrix(), {}, *sink, nullptr));
    EXPECT_FALSE(TENG_EditTrapShape(c, true, notFinite, GRPH_Matrix(), trap, *sink, nullptr));
    EXPECT_TRUE(traps.empty());
    EXPECT_EQ(SetIds(), before);
    EXPECT_EQ(TENG_ApplyTrapEdits(c, {}, {}, {}, *sink, nullptr), 0);
    // A rewrite without elements fails and keeps its boundary.
    EXPECT_EQ(TENG_ApplyTrapEdits(c, {}, {TPDF_GetElementTrapMark(trap[0])}, {}, *sink, nullptr), 1);
    EXPECT_EQ(SetIds(), before);
    EXPECT_FALSE(c.trapIds.incrementMode());

    // Adding a square over the trap's corner: one trap, edited, after the
    // page's last object, holding both areas.
    NewSink();
    EXPECT_TRUE(TENG_EditTrapShape(c, true, shape, GRPH_Matrix(), trap, *sink, nullptr));
    ASSERT_FALSE(traps.empty());
    const TPDF_TrapMark edited = TPDF_GetElementTrapMark(traps[0]);
    EXPECT_EQ(edited.m_Edited, 1);
    EXPECT_EQ(edited.m_OwnerID, 3);
    const GRPH_Rect bounds = traps[0].AsPathElement()->GetPath().GetBounds();
    EXPECT_NEAR(bounds.x0, 40.0, 0.1);
    EXPECT_NEAR(bounds.x1, 90.0, 0.1);
    EXPECT_EQ(SetIds(), before);
    // The edited records rewritten as they are.
    NewSink();
    EXPECT_EQ(TENG_ApplyTrapEdits(c, {}, {TPDF_GetElementTrapMark(trap[0])}, {trap}, *sink, nullptr), 0);
    EXPECT_FALSE(traps.empty());
    EXPECT_EQ(SetIds(), before);
}

constexpr TENG_PathSetSteps kStepSets{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

// A mask core over an image of W x H pixels placed by the matrix.
class StepCore : public TENG_GradientCore {
public:
    StepCore(int32_t separations, uint32_t w, uint32_t h, const GRPH_Matrix& m)
        : TENG_GradientCore(separations), m_Matrix(m)
    {
        m_Bitmap.SetSize(w, h, 1, 0, 0);
    }
    bool IsMaskProcessor() const override { return true; }
    REND_OneBitBitmap GetMaskBitmap() const override { return m_Bitmap; }
    GRPH_Matrix GetMatrix() override { return m_Matrix; }

private:
    GRPH_Matrix m_Matrix;
    REND_OneBitBitmap m_Bitmap;
};

TEST(TENG_ObjectTrapSteps, PixelStepsAndEffectiveWidths)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        uint32_t W, H;
        GRPH_Matrix m;
        double w, h;
        bool built;  // the steps are set (the outline may still fail)
        int sx, sy;
        double ew, eh;
    } cases[] = {
        {"half a pixel still spreads one", 100, 100, GRPH_Matrix(50, 0, 0, 50, 0, 0), 0.2, 0.2, true, 1, 1, 0.5, 0.5},
        {"whole steps", 100, 100, GRPH_Matrix(50, 0, 0, 50, 0, 0), 1.1, 1.1, true, 2, 2, 1.0, 1.0},
        {"above 15 points loses a step", 25, 25, GRPH_Matrix(200, 0, 0, 200, 0, 0), 16, 16, true, 1, 1, 8, 8},
        {"x axis upright: widths swapped and back", 100, 100, GRPH_Matrix(0, 50, -50, 0, 0, 0), 1, 2, true, 4, 2, 1,
         2},
        {"steps beyond the image", 10, 10, GRPH_Matrix(10, 0, 0, 10, 0, 0), 1000, 1000, false, 0, 0, 0, 0},
        {"width not finite", 10, 10, GRPH_Matrix(10, 0, 0, 10, 0, 0), inf, 1, false, 0, 0, 0, 0},
        {"negative width", 10, 10, GRPH_Matrix(10, 0, 0, 10, 0, 0), -1, 1, false, 0, 0, 0, 0},
        {"no width", 10, 10, GRPH_Matrix(10, 0, 0, 10, 0, 0), 0, 0, false, 0, 0, 0, 0},
        {"image without extent", 10, 10, GRPH_Matrix(0, 0, 0, 10, 0, 0), 1, 1, false, 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TENG_DecisionPage page(1);
        const int32_t image = page.Obj(1, {0.5f}, TENG_kObjectImage);
        page.Rect(image, 10, 10, 60, 60, image);
        auto core = std::make_shared<StepCore>(1, k.W, k.H, k.m);
        page.c.Object(image).imagePlacement = 0;
        page.c.samplingSources.push_back(TENG_SamplingSource{core, 0.0, 0.0});
        TPDF_TrapMark record;
        record.m_Kind = 1;
        record.m_Width = k.w;
        record.m_Height = k.h;
        record.m_Colors = {{0.3, 1, 0}};
        TENG_PathSet w1(kStepSets), w2(kStepSets), w3(kStepSets);
        CPDF_Path path;
        CPDF_GraphicsState state;
        TENG_TrapColorRecord colour(1);
        colour.spreadStepX = colour.spreadStepY = 0;
        TPDF_TrapMark mark;
        TENG_BuildObjectTrap(page.c, record, image, 1.0, w1, w2, w3, path, state, colour, mark);
        if (!k.built) {
            EXPECT_EQ(colour.spreadStepX, 0);
            continue;
        }
        EXPECT_EQ(colour.status, TENG_TCS_ImageSpread);
        EXPECT_EQ(colour.spreadStepX, k.sx);
        EXPECT_EQ(colour.spreadStepY, k.sy);
        EXPECT_NEAR(mark.m_Width, k.ew, 1e-9);
        EXPECT_NEAR(mark.m_Height, k.eh, 1e-9);
    }
}

TEST(TENG_ObjectTrapSteps, OnlySampledImagesSpread)
{
    TENG_DecisionPage page(1);
    const int32_t vector = page.Obj(1, {0.5f});
    const int32_t bare = page.Obj(2, {0.5f}, TENG_kObjectImage);
    TPDF_TrapMark record;
    record.m_Width = record.m_Height = 1.0;
    TENG_PathSet w1(kStepSets), w2(kStepSets), w3(kStepSets);
    CPDF_Path path;
    CPDF_GraphicsState state;
    TENG_TrapColorRecord colour(1);
    TPDF_TrapMark mark;
    for (int32_t object : {vector, bare, 0, 99})
        EXPECT_FALSE(TENG_BuildObjectTrap(page.c, record, object, 1.0, w1, w2, w3, path, state, colour, mark));
}

}  // namespace
