// Numbering a page's objects: the object-ID map, and the marker and verify
// processors run over real content through the element parser, the blend
// detector and their own content rewriters; the rewritten page is read back.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_ObjectIDMap.h"
#include "TPDF/processor/TPDF_ObjectIDMarker.h"
#include "TPDF/processor/TPDF_VerifyObjectsProcessor.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/processor/TPDF_MergeTrapsProcessor.h"
#include "TPDF/processor/TPDF_OverprintApplier.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/processor/TPDF_RepairTrapsProcessor.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include <algorithm>

namespace {

using Ids = std::vector<int32_t>;
using Tags = std::vector<std::string>;

std::vector<std::array<int32_t, 3>> RunsOf(const TPDF_ObjectIDMap& map)
{
    std::vector<std::array<int32_t, 3>> runs;
    for (const TPDF_ObjectIDMap::Run& run : map.GetRuns())
        runs.push_back({run.m_FirstOld, run.m_LastOld, run.m_FirstNew});
    return runs;
}

class TPDF_ObjectIDTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void SetUp() override { doc.Create(); }
    void TearDown() override { doc.Close(); }

    CPDF_Page Page(const std::string& content)
    {
        const CPDF_Page page = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
        const GLOB_Object fonts = doc.ParseObject("<< /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>", 0);
        const GLOB_Object resources = doc.NewDict(1);
        resources.PutCopied("Font", fonts);
        page.SetResources(resources);
        page.SetContents(doc.NewStream(GLOB_StreamData(content), doc.NewDict(0)));
        return page;
    }

    // The tags of every element of the page (a text object's strings one
    // by one), "." for an element without marks.
    static Tags TagsOfPage(const CPDF_Page& page)
    {
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        Tags out;
        const auto add = [&out](const CPDE_Element& element) {
            std::string tags;
            const CPDF_MarkList& marks = element.GetMarks();
            for (uint32_t i = 0; i < marks.GetCount(); ++i)
                tags += (i ? "," : "") + marks.GetMarkConst(i).GetTag();
            out.push_back(tags.empty() ? "." : tags);
        };
        while (parser.Next()) {
            const CPDE_Element element = parser.Current();
            if (element.GetKind() != CPDE_EK_TextObject) {
                add(element);
                continue;
            }
            for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
                add(it.Current());
        }
        return out;
    }

    // Runs the processor over the page after the blend detector; the chain's
    // copy of the processor then goes to inspect.
    template <typename Processor, typename Inspect>
    void Run(const CPDF_Page& page, const Processor& processor, Inspect&& inspect)
    {
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(CPDE_BlendDetectorProcessor(2));
        const int32_t index = parser.AddProcessor(processor);
        parser.ParseAll();
        inspect(*dynamic_cast<Processor*>(parser.GetProcessors().GetAt(index)));
    }
    template <typename Processor>
    void Run(const CPDF_Page& page, const Processor& processor)
    {
        Run(page, processor, [](const Processor&) {});
    }

    // What a verify run leaves: its map, largest trap ID and the page's tags.
    struct Verified {
        TPDF_ObjectIDMap map;
        int32_t largestTrapID = 0;
        Tags tags;
    };
    Verified Verify(const std::string& content)
    {
        const CPDF_Page page = Page(content);
        Verified out;
        Run(page, TPDF_VerifyObjectsProcessor(GLOB_Object(), GLOB_Object(), GLOB_Object(), page),
            [&out](const TPDF_VerifyObjectsProcessor& p) {
                out.map = p.GetIDMap();
                out.largestTrapID = p.GetLargestTrapReferencedID();
            });
        out.tags = TagsOfPage(page);
        return out;
    }
};

} // namespace

TEST(TPDF_ObjectIDMap, RunsLookupAndRemapping)
{
    TPDF_ObjectIDMap map;
    EXPECT_TRUE(map.IsIdentity());
    for (int32_t id = 1; id <= 3; ++id)
        map.Add(id, id);
    EXPECT_TRUE(map.IsIdentity());
    EXPECT_EQ(map.GetLargestOldID(), 3);

    TPDF_ObjectIDMap gap;
    gap.Add(1, 1);
    gap.Add(3, 2);
    gap.Add(4, 3);
    EXPECT_EQ(RunsOf(gap), (std::vector<std::array<int32_t, 3>>{{1, 1, 1}, {3, 4, 2}}));
    EXPECT_FALSE(gap.IsIdentity());
    EXPECT_EQ(gap.Lookup(2), 0);
    EXPECT_EQ(gap.Lookup(4), 3);
    EXPECT_EQ(gap.Lookup(5), 0);
    Ids ids = {3, 9, 4};
    EXPECT_EQ(gap.RemapIDs(ids), TPDF_ObjectIDMap::kUnmapped);
    EXPECT_EQ(ids, (Ids{2, 9, 4}));
    ids = {1, 4};
    EXPECT_EQ(gap.RemapIDs(ids), TPDF_ObjectIDMap::kChanged);
    EXPECT_EQ(ids, (Ids{1, 3}));
    ids = {1};
    EXPECT_EQ(gap.RemapIDs(ids), TPDF_ObjectIDMap::kUnchanged);

    // Boundaries are rebuilt, sorted and oriented again.
    TPDF_BoundaryID boundary(Ids{4, 3}, Ids{1});
    EXPECT_EQ(gap.RemapBoundaryID(boundary), TPDF_ObjectIDMap::kChanged);
    EXPECT_EQ(TPDF_MakeTrapTag(boundary), "VAXO_t2:3_1");
    TPDF_BoundaryID unmapped(Ids{1}, Ids{2});
    EXPECT_EQ(gap.RemapBoundaryID(unmapped), TPDF_ObjectIDMap::kUnmapped);
    EXPECT_EQ(TPDF_MakeTrapTag(unmapped), "VAXO_t1_2");

    // A run inserted in front keeps the runs sorted; the largest end stays.
    TPDF_ObjectIDMap max;
    max.Add(3, 3);
    max.Add(std::numeric_limits<int32_t>::max(), 0);
    EXPECT_EQ(max.GetRuns().size(), 2u);
    EXPECT_EQ(max.GetLargestOldID(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(max.Lookup(std::numeric_limits<int32_t>::max()), 0);
    EXPECT_FALSE(max.IsIdentity());
}

TEST_F(TPDF_ObjectIDTest, MarkerNumbersObjectsBlendsAndStrings)
{
    const CPDF_Page plain = Page("0 0 10 10 re f 0 0 1 rg 20 0 10 10 re f 0 0 m 50 50 l S "
                                 "/Other BMC 60 60 10 10 re f EMC 0 0 5 5 re W n 80 80 10 10 re B");
    Run(plain, TPDF_ObjectIDMarker(plain),
        [](const TPDF_ObjectIDMarker& marker) { EXPECT_EQ(marker.GetNextObjectID(), 6); });
    EXPECT_EQ(TagsOfPage(plain), (Tags{"VAXO_o1", "VAXO_o2", "VAXO_o3", "Other,VAXO_o4", ".", "VAXO_o5"}));

    // A vignette of four strips, then a path; traps and labels of an
    // untrapped page go.
    const CPDF_Page blend = Page("0.00 g 0 0 10 100 re f 0.02 g 10 0 10 100 re f 0.04 g 20 0 10 100 re f 0.06 g 30 0 10 100 re f 0.08 g 40 0 10 100 re f 0.10 g 50 0 10 100 re f 0.12 g 60 0 10 100 re f 0.14 g 70 0 10 100 re f 1 0 0 rg 100 100 20 20 re f "
                                 "/VAXO_t1_2 BMC 0 0 1 1 re f EMC /VAXO_o9 BMC 150 150 5 5 re f EMC");
    Run(blend, TPDF_ObjectIDMarker(blend));
    EXPECT_EQ(TagsOfPage(blend),
              (Tags{"VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1",
                    "VAXO_obl1", "VAXO_o2", "VAXO_o3"}));

    // Each showing string its own object; clip-only strings and tagged
    // traps inside text get no number.
    const CPDF_Page text = Page("BT /F1 12 Tf 10 10 Td (A) Tj 7 Tr (B) Tj 0 Tr (C) Tj "
                                "/VAXO_t4_5 BMC (D) Tj EMC ET");
    Run(text, TPDF_ObjectIDMarker(text));
    EXPECT_EQ(TagsOfPage(text), (Tags{"VAXO_o1", ".", "VAXO_o2"}));
}

TEST_F(TPDF_ObjectIDTest, VerifyKeepsTrapsAndMapsOldIDs)
{
    const std::string trap = "/VAXO_t3_5 <</P (!!3 0.25 0.25 4 .+*+~/1~*0)>> BDC 0 0 2 2 re f EMC ";

    const Verified inOrder =
        Verify("/VAXO_o1 BMC 0 0 1 1 re f EMC /VAXO_o2 BMC 2 2 1 1 re f EMC /VAXO_o3 BMC 4 4 1 1 re f EMC");
    EXPECT_TRUE(inOrder.map.IsIdentity());
    EXPECT_EQ(inOrder.tags, (Tags{"VAXO_o1", "VAXO_o2", "VAXO_o3"}));

    const Verified gap =
        Verify("/VAXO_o1 BMC 0 0 1 1 re f EMC /VAXO_o3 BMC 2 2 1 1 re f EMC /VAXO_o4 BMC 4 4 1 1 re f EMC");
    EXPECT_EQ(RunsOf(gap.map), (std::vector<std::array<int32_t, 3>>{{1, 1, 1}, {3, 4, 2}}));
    EXPECT_EQ(gap.tags, (Tags{"VAXO_o1", "VAXO_o2", "VAXO_o3"}));

    const Verified twice =
        Verify("/VAXO_o1 BMC 0 0 1 1 re f EMC /VAXO_o2 BMC 2 2 1 1 re f EMC /VAXO_o2 BMC 4 4 1 1 re f EMC");
    EXPECT_EQ(RunsOf(twice.map), (std::vector<std::array<int32_t, 3>>{{1, 2, 1}}));
    EXPECT_EQ(twice.tags, (Tags{"VAXO_o1", "VAXO_o2", "VAXO_o3"}));

    const Verified traps =
        Verify("/VAXO_o1 BMC 0 0 1 1 re f EMC /VAXO_o2 BMC 2 2 1 1 re f EMC /VAXO_o3 BMC 4 4 1 1 re f EMC " + trap);
    EXPECT_EQ(traps.largestTrapID, 5);
    EXPECT_EQ(RunsOf(traps.map), (std::vector<std::array<int32_t, 3>>{{1, 3, 1}, {6, 6, 4}}));
    EXPECT_EQ(traps.map.Lookup(5), 0);
    EXPECT_EQ(traps.tags.back(), "VAXO_t3_5");

    // The largest ID a trap can name adds no run beyond the range.
    const Verified far = Verify("/VAXO_o1 BMC 0 0 1 1 re f EMC /VAXO_t1_2147483647 BMC 0 0 2 2 re f EMC");
    EXPECT_EQ(far.largestTrapID, std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(far.map.IsIdentity());
    EXPECT_EQ(far.map.Lookup(std::numeric_limits<int32_t>::max()), 0);

    // A blend: only its first member is mapped.
    const Verified blend =
        Verify("0.00 g /VAXO_obe7 BMC 0 0 10 100 re f EMC 0.02 g /VAXO_obe7 BMC 10 0 10 100 re f EMC 0.04 g /VAXO_obe7 BMC 20 0 10 100 re f EMC 0.06 g /VAXO_obe7 BMC 30 0 10 100 re f EMC 0.08 g /VAXO_obe7 BMC 40 0 10 100 re f EMC 0.10 g /VAXO_obe7 BMC 50 0 10 100 re f EMC 0.12 g /VAXO_obe7 BMC 60 0 10 100 re f EMC 0.14 g /VAXO_obl7 BMC 70 0 10 100 re f EMC "
               "1 0 0 rg /VAXO_o8 BMC 100 100 20 20 re f EMC");
    EXPECT_EQ(RunsOf(blend.map), (std::vector<std::array<int32_t, 3>>{{7, 8, 1}}));
    EXPECT_EQ(blend.tags, (Tags{"VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1", "VAXO_obe1",
                                "VAXO_obe1", "VAXO_obl1", "VAXO_o2"}));
}

namespace {

// The tags of the elements that come out of a parse of the content through
// the processor.
Tags TagsThrough(const GLOB_Doc& doc, const std::string& content, const CPDE_ElementProcessorBase& processor)
{
    CPDE_ElementParser parser(GLOB_StreamData(content), doc.NewDict(0), CPDE_ElementParser::BuildAll);
    parser.AddProcessor(processor);
    Tags out;
    while (parser.Next()) {
        const CPDE_Element element = parser.Current();
        const CPDF_MarkList& marks = element.GetMarks();
        out.push_back(marks.GetCount() ? marks.GetMarkConst(marks.GetCount() - 1).GetTag() : ".");
    }
    return out;
}

std::string TrapContent(const std::string& tag, int32_t owner)
{
    return "/" + tag + " <</P (!!" + std::to_string(owner) + " 0.25 0.25 4 .+*+~/1~*0)>> BDC 0 0 1 1 re f EMC ";
}

} // namespace

TEST_F(TPDF_ObjectIDTest, DeleteTrapsByBoundaryObjectOrAll)
{
    const std::string content = "/VAXO_o1 BMC 0 0 1 1 re f EMC " + TrapContent("VAXO_t3_2", 3) +
                                TrapContent("VAXO_t1_3", 3) + TrapContent("VAXO_t7_9", 9) +
                                "/VAXO_t5_6 BMC 0 0 1 1 re W n EMC /VAXO_tx BMC 0 0 1 1 re f EMC";
    const TPDF_BoundaryList boundaries(new std::vector<TPDF_BoundaryID>{
        TPDF_BoundaryID(Ids{1}, Ids{2}), TPDF_BoundaryID(Ids{2}, Ids{3})});
    std::sort(boundaries->begin(), boundaries->end());
    EXPECT_EQ(TagsThrough(doc, content, TPDF_DeleteTrapsProcessor(boundaries, TPDF_ObjectIDList())),
              (Tags{"VAXO_o1", "VAXO_t1_3", "VAXO_t7_9", "VAXO_tx"}));
    EXPECT_EQ(TagsThrough(doc, content,
                          TPDF_DeleteTrapsProcessor(TPDF_BoundaryList(), TPDF_ObjectIDList(new Ids{7}))),
              (Tags{"VAXO_o1", "VAXO_t3_2", "VAXO_t1_3", "VAXO_tx"}));
    EXPECT_EQ(TagsThrough(doc, content,
                          TPDF_DeleteTrapsProcessor(TPDF_BoundaryList(new std::vector<TPDF_BoundaryID>()),
                                                    TPDF_ObjectIDList())),
              (Tags{"VAXO_o1", "VAXO_t3_2", "VAXO_t1_3", "VAXO_t7_9", "VAXO_tx"}));
    EXPECT_EQ(TagsThrough(doc, content, TPDF_DeleteTrapsProcessor(true)), (Tags{"VAXO_o1", "VAXO_tx"}));
}

TEST_F(TPDF_ObjectIDTest, RepairRewritesAndRemovesTraps)
{
    const CPDF_Page page = Page("/VAXO_o1 BMC 0 0 1 1 re f EMC " + TrapContent("VAXO_t3_4", 4) +
                                TrapContent("VAXO_t1_2", 2) + TrapContent("VAXO_t1", 1) +
                                "/VAXO_o2 BMC 0 0 1 1 re f EMC");
    TPDF_ObjectIDMap map;
    map.Add(1, 1);
    map.Add(3, 2);
    map.Add(4, 3);
    TPDF_RepairTrapsProcessor repair(GLOB_Object(), GLOB_Object(), GLOB_Object(), page);
    EXPECT_FALSE(repair.NeedsRepair());
    repair.SetIDMap(map);
    EXPECT_TRUE(repair.NeedsRepair());
    Run(page, repair, [](const TPDF_RepairTrapsProcessor& p) { EXPECT_TRUE(p.IsChanged()); });
    EXPECT_EQ(TagsOfPage(page), (Tags{"VAXO_o1", "VAXO_t2_3", "VAXO_t1", "VAXO_o2"}));
    EXPECT_TRUE(TPDF_PageTrapInfo(page).HasTraps());

    // The rewritten mark names the new owner.
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    parser.Next();
    parser.Next();
    EXPECT_EQ(TPDF_GetElementTrapOwnerID(parser.Current()), 3);

    // A page whose remaining traps kept their IDs still reads as trapped.
    const CPDF_Page kept = Page("/VAXO_o1 BMC 0 0 1 1 re f EMC " + TrapContent("VAXO_t1", 1));
    TPDF_PageTrapInfo(kept).SetHasTraps(true);
    TPDF_RepairTrapsProcessor keep(GLOB_Object(), GLOB_Object(), GLOB_Object(), kept);
    keep.SetIDMap(map);
    Run(kept, keep, [](const TPDF_RepairTrapsProcessor& p) { EXPECT_FALSE(p.IsChanged()); });
    EXPECT_TRUE(TPDF_PageTrapInfo(kept).HasTraps());

    // The verify processor hands its map to a repair processor as result.
    const CPDF_Page gap = Page("/VAXO_o1 BMC 0 0 1 1 re f EMC /VAXO_o3 BMC 0 0 1 1 re f EMC");
    TPDF_RepairTrapsProcessor result;
    Run(gap, TPDF_VerifyObjectsProcessor(GLOB_Object(), GLOB_Object(), GLOB_Object(), gap),
        [&result](TPDF_VerifyObjectsProcessor& p) { p.FillResult(result); });
    EXPECT_TRUE(result.NeedsRepair());
    EXPECT_EQ(result.GetIDMap().Lookup(3), 2);
}

TEST_F(TPDF_ObjectIDTest, MergePutsTrapsBehindTheirOwners)
{
    const auto merge = [this](const std::string& pageContent, const std::string& arriving) {
        const CPDF_Page page = Page(pageContent);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        rewriter.InstallWriter(TPDF_MergeTrapsProcessor(page, TPDF_DeleteTrapsProcessor(false)));
        CPDE_ElementParser traps(GLOB_StreamData(arriving), page.GetResources().GetDictionary(),
                                 CPDE_ElementParser::BuildAll);
        while (traps.Next()) {
            CPDE_Element element = traps.Current();
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
        return TagsOfPage(page);
    };
    std::string objects;
    for (int id = 1; id <= 5; ++id)
        objects += "/VAXO_o" + std::to_string(id) + " BMC 0 0 1 1 re f EMC ";

    EXPECT_EQ(merge(objects, TrapContent("VAXO_t2_3", 2) + TrapContent("VAXO_t4_5", 4)),
              (Tags{"VAXO_o1", "VAXO_o2", "VAXO_t2_3", "VAXO_o3", "VAXO_o4", "VAXO_t4_5", "VAXO_o5"}));
    // A trap without owner goes out at once; old traps the delete part
    // keeps stay where they were.
    EXPECT_EQ(merge(objects + TrapContent("VAXO_t1_2", 1), TrapContent("VAXO_t1_5", 0)),
              (Tags{"VAXO_t1_5", "VAXO_o1", "VAXO_o2", "VAXO_o3", "VAXO_o4", "VAXO_o5", "VAXO_t1_2"}));
    // Inside text: cut in two around the trap.
    EXPECT_EQ(merge("BT /F1 9 Tf /VAXO_o3 BMC (a) Tj EMC /VAXO_o4 BMC (b) Tj EMC /VAXO_o5 BMC (c) Tj EMC ET",
                    TrapContent("VAXO_t4_5", 4)),
              (Tags{"VAXO_o3", "VAXO_o4", "VAXO_t4_5", "VAXO_o5"}));
    // A blend: the trap follows its last member.
    EXPECT_EQ(merge("/VAXO_obe6 BMC 0 0 1 1 re f EMC /VAXO_obe6 BMC 0 0 1 1 re f EMC "
                    "/VAXO_obl6 BMC 0 0 1 1 re f EMC /VAXO_o7 BMC 0 0 1 1 re f EMC",
                    TrapContent("VAXO_t6_7", 6)),
              (Tags{"VAXO_obe6", "VAXO_obe6", "VAXO_obl6", "VAXO_t6_7", "VAXO_o7"}));
    // Replacements take their originals' places, after the lower objects;
    // every original goes.
    EXPECT_EQ(merge(objects, "/VAXO_o3 BMC 5 5 1 1 re f EMC " + TrapContent("VAXO_t3_4", 3) +
                                 "/VAXO_o4 BMC 6 6 1 1 re f EMC"),
              (Tags{"VAXO_o1", "VAXO_o2", "VAXO_o3", "VAXO_t3_4", "VAXO_o4", "VAXO_o5"}));
    // An owner that names no object: the trap goes before the text it
    // cannot enter, and the merge goes on.
    EXPECT_EQ(merge("/VAXO_o1 BMC 0 0 1 1 re f EMC BT /F1 9 Tf /VAXO_o5 BMC (c) Tj EMC ET /VAXO_o6 BMC 0 0 1 1 re f EMC",
                    TrapContent("VAXO_t3_4", 3)),
              (Tags{"VAXO_o1", "VAXO_t3_4", "VAXO_o5", "VAXO_o6"}));
}

TEST_F(TPDF_ObjectIDTest, OverprintApplierByObjectID)
{
    const std::string content = "/VAXO_o1 BMC 0 g 0 0 1 1 re f EMC /VAXO_o2 BMC q /GS0 gs 1 0 0 rg 0 0 1 1 re f Q EMC "
                                "BT /F1 9 Tf /VAXO_o3 BMC 0 g (a) Tj EMC /VAXO_o4 BMC (b) Tj EMC ET "
                                "/GS0 gs 0 0 1 1 re f";
    const GLOB_Object resources = doc.ParseObject(
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
        "/ExtGState << /GS0 << /OP true /op true /OPM 1 >> >> >>", 0);
    CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
    parser.AddProcessor(TPDF_OverprintApplier(TPDF_ObjectIDList(new Ids{1, 2, 3}), TPDF_ObjectIDList(new Ids{2, 5})));
    std::vector<CPDF_GraphicsState> states;
    while (parser.Next()) {
        const CPDE_Element element = parser.Current();
        if (element.GetKind() != CPDE_EK_TextObject) {
            states.push_back(element.GetGraphicsState());
            continue;
        }
        for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
            states.push_back(it.Current().GetGraphicsState());
    }
    ASSERT_EQ(states.size(), 5u);
    // Gray 0 becomes CMYK black with overprint mode 1; an ID in both lists
    // overprints; strings by their own IDs; no ID, no change.
    EXPECT_TRUE(states[0].GetFillOverprint());
    EXPECT_TRUE(states[0].GetStrokeOverprint());
    EXPECT_EQ(states[0].GetOverprintMode(), 1);
    EXPECT_EQ(states[0].GetFillColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(states[0].GetFillColor(), CPDF_Color(std::vector<double>{0, 0, 0, 1}));
    EXPECT_TRUE(states[1].GetFillOverprint());
    EXPECT_TRUE(states[2].GetFillOverprint());
    EXPECT_FALSE(states[3].GetFillOverprint());
    EXPECT_TRUE(states[4].GetFillOverprint());  // unlabelled: as it was

    // Automatic overprint only where a set flag does not already decide.
    CPDF_GraphicsState state;
    EXPECT_TRUE(TPDF_CanAutoOverprint(state, true));
    state.SetFillOverprint(true);
    EXPECT_TRUE(TPDF_CanAutoOverprint(state, true));  // DeviceGray
    state.SetFillColorSpace(CPDF_ColorSpace(doc.NewName("DeviceCMYK")));
    EXPECT_TRUE(TPDF_CanAutoOverprint(state, true));
    state.SetOverprintMode(1);
    EXPECT_FALSE(TPDF_CanAutoOverprint(state, true));
    EXPECT_TRUE(TPDF_CanAutoOverprint(state, false));
    state.SetFillColorSpace(CPDF_ColorSpace(doc.NewName("DeviceRGB")));
    state.SetOverprintMode(0);
    EXPECT_FALSE(TPDF_CanAutoOverprint(state, true));

    // Nor where the object is see-through on that side: its blend shows the
    // colours below it weakened, overprint would keep them whole.
    struct SeeThrough {
        const char* entries;
        bool fill, stroke;
    };
    for (const SeeThrough c : {SeeThrough{"<< /ca 0.7 >>", false, true}, SeeThrough{"<< /CA 0.5 >>", true, false},
                               SeeThrough{"<< /ca 1 /CA 1 >>", true, true},
                               SeeThrough{"<< /BM /Multiply >>", false, false},
                               SeeThrough{"<< /BM /Normal >>", true, true},
                               SeeThrough{"<< /SMask << /S /Luminosity >> >>", false, false}}) {
        SCOPED_TRACE(c.entries);
        CPDF_GraphicsState seeThrough;
        seeThrough.SetOtherExtGStateEntries(doc.ParseObject(c.entries, 0));
        EXPECT_EQ(TPDF_CanAutoOverprint(seeThrough, true), c.fill);
        EXPECT_EQ(TPDF_CanAutoOverprint(seeThrough, false), c.stroke);
    }
}
