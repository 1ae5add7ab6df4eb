// Base page and overlay: which private pages the display options make,
// what goes into them (parsed back, and the saved files checked by qpdf),
// when earlier pages are reused, and how the operation reports and cancels.

#include <gtest/gtest.h>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_CreateBasePageOp.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

using Flag = TPDF_DisplayOptions::Flag;

TPDF_DisplayOptions Options(std::initializer_list<Flag> flags)
{
    TPDF_DisplayOptions options;
    for (Flag f : flags)
        options.Set(f);
    return options;
}

class CancelBasePage : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

// What a page's content holds, as the element parser reads it back.
struct PageContent {
    int elements = 0;
    int traps = 0;
    std::vector<CPDE_Element> paths;
};

PageContent ReadPage(const CPDF_Page& page)
{
    PageContent content;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next()) {
        const CPDE_Element e = parser.Current();
        ++content.elements;
        if (TPDF_HasTrapTag(e))
            ++content.traps;
        if (e.GetKind() == CPDE_EK_Path)
            content.paths.push_back(e);
    }
    return content;
}

int StreamCount(const CPDF_Page& page)
{
    const GLOB_Object contents = page.GetContents();
    if (contents.GetType() == GLOB_TypeArray)
        return contents.GetImpl()->ArrayLength(contents);
    return contents.GetType() == GLOB_TypeStream ? 1 : 0;
}

class TINF_BasePageTest : public TINF_DocumentTest {
protected:
    void SetUp() override { Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage())); }

    // Runs the create-base-page operation; false when it was cancelled.
    static bool Create(const TINF_DisplayList& list, const TPDF_DisplayOptions& options,
                       TPDF_DisplayPageReference& reference, GNRC_AtomDict* results = nullptr,
                       GNRC_CancelCallback* callback = nullptr)
    {
        GNRC_Operation op(new TINF_CreateBasePageOp("Preparing Display Page", L"Stop", &list, &options, &reference));
        op.SetCancelCallback(callback, 0.5);
        return op.Execute(results);
    }

    // qpdf checks the file a private document was saved to.
    static void CheckSaved(const CPDF_Doc& doc)
    {
        ASSERT_TRUE(doc.GetImpl()->IsSavedToTemp());
        if (!VX_HaveTool("qpdf"))
            return;
        const std::wstring wide = GFIL_FileSpecToPath(doc.GetImpl()->GetFileSpec());
        const std::string path(wide.begin(), wide.end());
        std::string report;
        EXPECT_EQ(0, VX_RunTool("qpdf --check '" + path + "' 2>&1", &report)) << report;
    }
};

TEST_F(TINF_BasePageTest, TrapsHiddenMakesABasePageWithoutTrapsAndNoOverlay)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    ASSERT_GT(TrapRun(list), 0);
    const PageContent page = ReadPage(Page());
    ASSERT_GT(page.traps, 0);

    TPDF_DisplayPageReference reference;
    TINF_OperationResults results;
    ASSERT_TRUE(Create(list, Options({Flag::TrapsHidden}), reference, &results));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_TRUE(results.HasAtom(TINF_KeyProcTimeInS));
    EXPECT_TRUE(results.HasNoMemento());

    ASSERT_TRUE(reference.IsValid());
    EXPECT_FALSE(reference.GetDoc().IsSameDoc(doc));
    EXPECT_EQ(0, reference.GetPageIndex());
    EXPECT_EQ(Options({Flag::TrapsHidden}), reference.GetOptions());
    EXPECT_EQ(-1, reference.GetSource().GetPageIndex());
    EXPECT_EQ(0, reference.GetSource().GetSerial());

    const CPDF_Page base = reference.GetPageObject();
    const PageContent shown = ReadPage(base);
    EXPECT_EQ(0, shown.traps);
    EXPECT_EQ(page.elements - page.traps, shown.elements);
    // The page's trap state goes with it.
    EXPECT_TRUE(TPDF_PageTrapInfo(base).HasTraps());
    CheckSaved(reference.GetDoc());

    // The same options again reuse the page under new serial numbers; after a
    // change of the content (forceNew) a new page is made.
    const int32_t serial = reference.GetSerial();
    const CPDF_Doc first = reference.GetDoc();
    ASSERT_TRUE(Create(list, Options({Flag::TrapsHidden}), reference));
    EXPECT_TRUE(reference.GetDoc().IsSameDoc(first));
    EXPECT_NE(serial, reference.GetSerial());
    {
        CPDE_ElementParser parser(Page(), CPDE_ElementParser::BuildAll);
        const TPDF_DisplayOptions options = Options({Flag::TrapsHidden});
        const int32_t index = parser.AddProcessor(TINF_BasePageCreator(&list, &options, &reference, 1));
        parser.ParseAll();
        parser.GetProcessors().SendParameter(TINF_BasePageCreator::Close(), index);
    }
    EXPECT_FALSE(reference.GetDoc().IsSameDoc(first));
}

TEST_F(TINF_BasePageTest, OverlayWithoutEngineHoldsOverprintThenTrapHighlights)
{
    const TINF_DisplayList list = MakeList();
    TPDF_DisplayPageReference reference;
    ASSERT_TRUE(Create(list, Options({Flag::OverprintedObjectsHighlighted, Flag::TrapsHighlighted}), reference));
    // No base option: the page is its own base page.
    EXPECT_TRUE(reference.GetDoc().IsSameDoc(doc));
    EXPECT_EQ(0, reference.GetPageIndex());
    ASSERT_TRUE(reference.GetSource().IsValid());
    const CPDF_Page overlay = reference.GetSource().GetPageObject();
    // The overprint highlight replaced the contents, the trap highlight
    // was appended.
    EXPECT_EQ(2, StreamCount(overlay));
    const PageContent shown = ReadPage(overlay);
    EXPECT_EQ(2, shown.elements);
    EXPECT_EQ(0, shown.traps);
    CheckSaved(reference.GetSource().GetDoc());
    const GRPH_Rect box = overlay.GetMediaBox();
    EXPECT_EQ(200.0, box.x1);
    EXPECT_EQ(200.0, box.y1);
}

TEST_F(TINF_BasePageTest, EngineDrawsTheOverprintedObjectsAtClose)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    const TPDF_DisplayOptions options = Options({Flag::OverprintedObjectsHighlighted});
    TPDF_DisplayPageReference reference;

    // Nothing overprints: the overlay gets an empty content stream.
    ASSERT_TRUE(Create(list, options, reference));
    const CPDF_Page overlay = reference.GetSource().GetPageObject();
    EXPECT_EQ(1, StreamCount(overlay));
    EXPECT_EQ(0, ReadPage(overlay).elements);

    // The small square set to overprint is drawn as one outline, dark fill
    // with a mid-grey edge, into the reused overlay page.
    const int32_t serial = reference.GetSource().GetSerial();
    list.SetObjectOverprint({list.GetScreenObjectIDs()[1]}, {});
    ASSERT_TRUE(Create(list, options, reference));
    EXPECT_NE(serial, reference.GetSource().GetSerial());
    const PageContent shown = ReadPage(reference.GetSource().GetPageObject());
    ASSERT_EQ(1u, shown.paths.size());
    const CPDE_PathElement& path = *shown.paths[0].AsPathElement();
    EXPECT_EQ(CPDE_PathElement::kFillStroke, path.GetPaintOperator());
    const CPDF_GraphicsState state = shown.paths[0].GetGraphicsState();
    EXPECT_NEAR(42.0 / 255.0, state.GetFillColor().GetComponent(0), 1e-4);
    EXPECT_NEAR(128.0 / 255.0, state.GetStrokeColor().GetComponent(0), 1e-4);
    GRPH_Rect bounds = path.GetPath().GetBoundingBox();
    EXPECT_NEAR(80.0, bounds.x0, 0.01);
    EXPECT_NEAR(120.0, bounds.x1, 0.01);
}

TEST_F(TINF_BasePageTest, EmptyPageStillGetsItsPages)
{
    doc.Close();
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", ""));
    const TINF_DisplayList list = MakeList();
    TPDF_DisplayPageReference reference;
    ASSERT_TRUE(Create(list,
                       Options({Flag::TransparentObjectsHidden, Flag::TrapsHidden,
                                Flag::OverprintedObjectsHighlighted, Flag::TrapsHighlighted}),
                       reference));
    EXPECT_TRUE(reference.IsValid());
    EXPECT_FALSE(reference.GetDoc().IsSameDoc(doc));
    EXPECT_TRUE(reference.GetSource().IsValid());
    EXPECT_EQ(0, ReadPage(reference.GetPageObject()).elements);
}

TEST_F(TINF_BasePageTest, CancelLeavesTheReferenceAndResultsAlone)
{
    const TINF_DisplayList list = MakeList();
    TPDF_DisplayPageReference reference;
    GNRC_AtomDict results;
    CancelBasePage cancel;
    EXPECT_FALSE(Create(list, Options({Flag::TrapsHidden}), reference, &results, &cancel));
    EXPECT_FALSE(reference.IsValid());
    EXPECT_EQ(0, reference.GetSerial());
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));

    // An earlier operation's type stays.
    GNRC_Atom earlier;
    earlier.SetInteger(11);
    results.SetAtom(TINF_KeyOpType, earlier);
    ASSERT_TRUE(Create(list, Options({Flag::TrapsHidden}), reference, &results));
    EXPECT_EQ(11, results.GetInteger(TINF_KeyOpType, -1));
}

} // namespace
