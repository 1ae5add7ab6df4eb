#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDE/CPDE_PathElement.h"
#include "TENG/trapgen/TENG_WriteTrap.h"
#include "TENG_TrapOutputTestSupport.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "testsupport/VX_LogCapture.h"

namespace {

std::vector<std::string> Spots(const std::vector<std::string>& process, int32_t spots)
{
    std::vector<std::string> names = process;
    for (int32_t i = 0; i < spots; ++i)
        names.push_back("Spot" + std::to_string(i + 1));
    return names;
}

// One page, one rewriter, one pass of the trap-ID set.
class TrapWriter {
public:
    explicit TrapWriter(const std::vector<std::string>& names) : page(names), colour(static_cast<int32_t>(names.size()))
    {
        EXPECT_TRUE(page.Build(TENG_TrapTestRect(1, "0 0 1 0 k", 20, 20, 60, 60) +
                               TENG_TrapTestRect(2, "1 0 0 0 k", 100, 20, 60, 60) +
                               TENG_TrapTestRect(3, "0 1 0 0 k", 20, 100, 60, 60)));
        rewriter = page.Rewriter();
        state = rewriter->GetGraphicsState();
        element = CPDE_Element::MakePath(39, -1, CPDF_Path(), state, CPDF_MarkList(), CPDF_ResourcesDict());
        TENG_ResetTrapOutputState();
        page.c().trapIds.start_incr();
    }

    // A flat trap of the given tints (negative: not painted).
    void Flat(const std::vector<float>& tints, int32_t boundaryObject, bool first)
    {
        colour.Reset();
        colour.status = TENG_TCS_Color;
        colour.tableCount = 0;
        for (std::size_t i = 0; i < tints.size(); ++i) {
            colour.painted[i] = tints[i] >= 0.0f ? 1 : 0;
            colour.tints[i] = tints[i] >= 0.0f ? tints[i] : 0.0f;
        }
        Write(boundaryObject, first);
    }
    void Write(int32_t boundaryObject, bool first)
    {
        TPDF_TrapMark mark;
        mark.Set(TPDF_BoundaryID({boundaryObject}, {}), 0, 0.5, 0.5, 0, 0, 4.0, 0, 0, 0, 0,
                 TPDF_TintList(static_cast<std::size_t>(colour.count), TPDF_TintRecord{0.5, 1, 0}), boundaryObject);
        CPDF_Path path = TENG_RectPath(10, 10, 5, 5);
        TENG_WriteTrap(page.c(), mark, colour, 72.0, path, element, *rewriter, state, first);
    }
    // Gives object `external` a recording core as its sampling source.
    void Source(int32_t external, int32_t id)
    {
        TENG_EngineContext& c = page.c();
        c.Object(page.Index(external)).imagePlacement = static_cast<int32_t>(c.samplingSources.size());
        c.samplingSources.push_back(TENG_SamplingSource{std::make_shared<TENG_RecordingCore>(id, calls), 0.0, 0.0});
    }
    int32_t Finish() { return page.c().trapIds.end_incr(); }
    std::vector<CPDE_Element> Output() { return page.Output(*rewriter); }

    TENG_TrapTestPage page;
    TENG_TrapColorRecord colour;
    std::unique_ptr<CPDE_ContentRewriter> rewriter;
    CPDF_GraphicsState state;
    CPDE_Element element;
    std::vector<TENG_RecordingCore::Call> calls;
};

} // namespace

// Two equal flat traps in a row set their colour once: the second trusts the
// fill colour of the working state. The first trap of the next pass sets it
// again. Every trap carries its own mark and is registered once.
TEST(TENG_WriteTrap, EqualFlatTrapsShareTheRememberedColour)
{
    TrapWriter w({"Cyan", "Magenta", "Yellow", "Black"});
    w.Flat({0.4f, -1, 0.2f, -1}, 1, true);
    // Whatever the state's colour is now, an equal trap does not set it.
    const CPDF_Color black(std::vector<double>{0, 0, 0, 1});
    w.state.SetFillColor(black);
    w.Flat({0.4f, -1, 0.2f, -1}, 2, false);
    w.state.SetFillColor(black);
    w.Flat({0.4f, -1, 0.2f, -1}, 3, true);  // a new pass
    w.Flat({0.4f, -1, 0.3f, -1}, 3, false); // another colour
    EXPECT_EQ(w.Finish(), 3);
    const std::vector<CPDE_Element> out = w.Output();
    ASSERT_EQ(out.size(), 4u);
    const int32_t owners[4] = {1, 2, 3, 3};
    const double cyan[4] = {0.4, 0.0, 0.4, 0.4}, yellow[4] = {0.2, 0.0, 0.2, 0.3}, key[4] = {0, 1, 0, 0};
    for (std::size_t k = 0; k < out.size(); ++k) {
        ASSERT_EQ(out[k].GetKind(), CPDE_EK_Path);
        EXPECT_EQ(out[k].GetPathElement().GetPaintOperator(), 22);
        const TPDF_TrapMark mark = TPDF_GetElementTrapMark(out[k]);
        EXPECT_TRUE(mark.m_Boundary == TPDF_BoundaryID({owners[k]}, {})) << k;
        EXPECT_EQ(mark.m_OwnerID, owners[k]) << k;
        const CPDF_GraphicsState& gs = out[k].GetGraphicsState();
        EXPECT_EQ(gs.GetFillColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
        EXPECT_NEAR(gs.GetFillColor().GetComponent(0), cyan[k], 1e-6) << k;
        EXPECT_NEAR(gs.GetFillColor().GetComponent(2), yellow[k], 1e-6) << k;
        EXPECT_NEAR(gs.GetFillColor().GetComponent(3), key[k], 1e-6) << k;
    }
}

// A flat fill names at most 8 colorants: more painted separations make one
// path object per group of 8, in separation order.
TEST(TENG_WriteTrap, FlatTrapsOfManyColorantsSplitIntoGroupsOfEight)
{
    struct Case {
        int32_t separations, painted;
        std::vector<std::size_t> groups;
    } cases[] = {
        {11, 10, {8, 2}},  // the last separation unpainted
        {8, 8, {8}},
        {9, 7, {7}},
        {17, 17, {8, 8, 1}},
    };
    for (const Case& k : cases) {
        const std::vector<std::string> names = Spots({}, k.separations);
        TrapWriter w(names);
        std::vector<float> tints(static_cast<std::size_t>(k.separations), -1.0f);
        for (int32_t i = 0; i < k.painted; ++i)
            tints[static_cast<std::size_t>(i)] = 0.1f * static_cast<float>(i % 9 + 1);
        w.Flat(tints, 1, true);
        EXPECT_EQ(w.Finish(), 1);
        const std::vector<CPDE_Element> out = w.Output();
        ASSERT_EQ(out.size(), k.groups.size()) << k.separations;
        std::size_t next = 0;
        for (std::size_t g = 0; g < out.size(); ++g) {
            const CPDF_GraphicsState& gs = out[g].GetGraphicsState();
            const std::vector<std::string> got = gs.GetFillColorSpace().GetColorantNames();
            ASSERT_EQ(got.size(), k.groups[g]) << k.separations << " group " << g;
            for (std::size_t i = 0; i < got.size(); ++i, ++next) {
                EXPECT_EQ(got[i], names[next]);
                EXPECT_NEAR(gs.GetFillColor().GetComponent(static_cast<int32_t>(i)), tints[next], 1e-6);
            }
            // Overprint leaves the other colorants alone.
            EXPECT_EQ(gs.GetFillOverprint(), out.size() > 1 || k.painted < k.separations);
        }
    }
}

// Separations painted by objects A, B, A and C: three content writes (A for
// the first and third), then one flat fill for the painted separation that
// has no content object. Counting more content separations than there are
// is reported once and the rest is still written.
TEST(TENG_WriteTrap, ContentSeparationsGoToTheirObjectsInOrder)
{
    TrapWriter w({"Cyan", "Magenta", "Yellow", "Black", "Orange"});
    w.Source(1, 'A');
    w.Source(2, 'B');
    w.Source(3, 'C');
    const int32_t a = w.page.Index(1), b = w.page.Index(2), c = w.page.Index(3);
    w.colour.Reset();
    w.colour.status = TENG_TCS_ColorWithContent;
    w.colour.tableCount = 0;
    const int32_t content[5] = {a, b, a, c, 0};
    for (int32_t i = 0; i < 5; ++i) {
        w.colour.painted[static_cast<std::size_t>(i)] = 1;
        w.colour.tints[static_cast<std::size_t>(i)] = 0.5f;
        w.colour.contentObject[static_cast<std::size_t>(i)] = content[i];
    }
    w.colour.contentCount = 4;
    w.Write(1, true);

    using Call = TENG_RecordingCore::Call;
    ASSERT_EQ(w.calls.size(), 3u);
    const std::vector<std::vector<int32_t>> selected{{0, 2}, {1}, {3}};
    const int32_t cores[3] = {'A', 'B', 'C'};
    for (std::size_t k = 0; k < 3; ++k) {
        const Call& call = w.calls[k];
        EXPECT_EQ(call.core, cores[k]);
        EXPECT_EQ(call.mode, 2);
        EXPECT_EQ(call.selected, selected[k]);
        EXPECT_TRUE(call.weights.empty());
    }

    {
        VX_LogCapture log;
        w.colour.contentCount = 5;
        w.Write(2, true);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
        EXPECT_EQ(log.Lines()[0].text, L"writrap : SOMETHING WRONG WITH IMAGE SEPARATION COUNTING");
    }
    EXPECT_EQ(w.calls.size(), 6u);
    EXPECT_EQ(w.Finish(), 2);

    const std::vector<CPDE_Element> out = w.Output();
    ASSERT_EQ(out.size(), 8u);
    for (std::size_t k = 0; k < out.size(); ++k)
        EXPECT_TRUE(TPDF_GetElementTrapMark(out[k]).m_Boundary == TPDF_BoundaryID({k < 4 ? 1 : 2}, {})) << k;
    // The flat part paints the fifth separation alone.
    const CPDF_GraphicsState& flat = out[3].GetGraphicsState();
    EXPECT_EQ(flat.GetFillColorSpace().GetColorantNames(), std::vector<std::string>{"Orange"});
    EXPECT_NEAR(flat.GetFillColor().GetComponent(0), 0.5, 1e-6);
}

// The content-object table is written after the trap's own paint; a value
// of 1.5 or more hands the separation to the object's own content (weight 1),
// a lower one paints it flat through the object (weight 0). A trap of
// status 4 writes the table alone.
TEST(TENG_WriteTrap, ContentObjectTableEntries)
{
    TrapWriter w({"Cyan", "Magenta", "Yellow", "Black"});
    w.Source(2, 'B');
    w.Source(3, 'C');
    w.colour.Reset();
    w.colour.status = TENG_TCS_ContentOnly;
    w.colour.tableCount = 3;
    w.colour.contentTable[0] = w.page.Index(2);
    w.colour.contentTable[1] = w.page.Index(1);  // no sampling source: nothing
    w.colour.contentTable[2] = w.page.Index(3);
    const float rows[3][4] = {{0.3f, 1.7f, -1.0f, -1.0f}, {0.5f, -1, -1, -1}, {-1.0f, -1.0f, -1.0f, 2.0f}};
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t i = 0; i < 4; ++i)
            w.colour.TableValue(k, i) = rows[k][i];
    w.Write(1, true);
    EXPECT_EQ(w.Finish(), 1);
    ASSERT_EQ(w.calls.size(), 2u);
    EXPECT_EQ(w.calls[0].core, 'B');
    EXPECT_EQ(w.calls[0].mode, 0);
    EXPECT_EQ(w.calls[0].selected, (std::vector<int32_t>{0, 1}));
    EXPECT_NEAR(w.calls[0].tints[0], 0.3, 1e-6);
    EXPECT_EQ(w.calls[0].tints[1], 0.0);
    EXPECT_EQ(w.calls[0].weights, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(w.calls[1].core, 'C');
    EXPECT_EQ(w.calls[1].selected, (std::vector<int32_t>{3}));
    EXPECT_EQ(w.calls[1].weights, (std::vector<double>{1.0}));
    EXPECT_EQ(w.Output().size(), 2u);
}

// An image spread or choke of an object whose core is no mask core writes
// nothing, and neither do damaged spread steps; the boundary is still
// registered. Statuses without a trap write nothing either.
TEST(TENG_WriteTrap, ImageTrapsWithoutMaskAndEmptyStatuses)
{
    struct Case {
        int32_t status, stepX, stepY;
    } cases[] = {{TENG_TCS_ImageSpread, 1, 1},  {TENG_TCS_ImageChoke, 2, 2}, {TENG_TCS_ImageSpread, 0, 1},
                 {TENG_TCS_ImageSpread, 30000, 30000}, {TENG_TCS_None, 0, 0}, {TENG_TCS_NoTrap, 0, 0}};
    for (const Case& k : cases) {
        TrapWriter w({"Cyan", "Magenta", "Yellow", "Black"});
        w.Source(2, 'B');
        w.colour.Reset();
        w.colour.status = k.status;
        w.colour.tableCount = 0;
        w.colour.imageObject = w.page.Index(2);
        w.colour.spreadStepX = static_cast<int16_t>(k.stepX);
        w.colour.spreadStepY = static_cast<int16_t>(k.stepY);
        w.colour.painted[0] = 1;
        w.colour.tints[0] = 1.0f;
        w.Write(2, true);
        EXPECT_EQ(w.Finish(), 1) << k.status;
        EXPECT_TRUE(w.calls.empty()) << k.status;
        EXPECT_TRUE(w.Output().empty()) << k.status;
    }
}
