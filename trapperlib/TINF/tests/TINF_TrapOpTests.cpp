// The overprint and trap operations on real pages through the stand-in
// host: traps that GEOS places along the colour boundary within their width,
// old traps replaced, the counters and operation types of the results, the
// memento of the run's first page-changing operation, the overprinted
// objects handed from the overprint operation to the trap operation, the
// selection mode's boundaries, and a cancel that leaves the page alone.

#include <gtest/gtest.h>

#include <geos_c.h>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_OverprintOp.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapOp.h"
#include "TINF/tests/TINF_GeosSupport.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

constexpr double kTrapWidth = 6.0;

class CancelTrapRun : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

// A small black square on the yellow one, beside the cyan square.
std::string ThreeSquaresPage()
{
    return TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n";
}

std::vector<CPDE_Element> PageElements(const CPDF_Page& page)
{
    std::vector<CPDE_Element> elements;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next())
        elements.push_back(parser.Current());
    return elements;
}

std::vector<CPDE_Element> Traps(const CPDF_Page& page)
{
    std::vector<CPDE_Element> traps;
    for (const CPDE_Element& e : PageElements(page))
        if (TPDF_HasTrapTag(e))
            traps.push_back(e);
    return traps;
}

bool TouchesObject(const CPDE_Element& trap, int32_t id)
{
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    TPDF_GetElementBoundaryID(trap).GetSides(&side1, &side2);
    side1.insert(side1.end(), side2.begin(), side2.end());
    return std::find(side1.begin(), side1.end(), id) != side1.end();
}

class TINF_TrapOpTest : public TINF_DocumentTest {
public:
    void SetUp() override { Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage())); }
    void TearDown() override
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    static TPDF_TrappingParameters Parameters()
    {
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(kTrapWidth);
        return parameters;
    }

    TINF_DisplayList BuiltList()
    {
        TINF_DisplayList list = MakeList();
        Build(list);
        return list;
    }

    bool Trap(const TINF_DisplayList& list, const TPDF_TrappingParameters& parameters, int32_t mode,
              GNRC_AtomDict* results, TPDF_SelectionList* selection = nullptr, GNRC_CancelCallback* cancel = nullptr)
    {
        if (!overlay.IsValid()) {
            overlay = CPDF_NewPDFLDoc();
            overlay.Create();
        }
        TPDF_DisplayOptions options;
        options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
        GNRC_Operation op(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, mode, selection, &options,
                                          &basePage, overlay, 0, &overlayReference, TINF_PageWriteSettings()));
        op.SetCancelCallback(cancel, 0.0);
        return op.Execute(results);
    }

    static bool Overprint(const TINF_DisplayList& list, const TPDF_TrappingParameters& parameters, int32_t mode,
                          GNRC_AtomDict* results, TPDF_SelectionList* selection = nullptr)
    {
        GNRC_Operation op(new TINF_OverprintOp("Overprinting", L"Stop", parameters, &list, mode, selection,
                                               TINF_PageWriteSettings()));
        return op.Execute(results);
    }

    CPDF_Doc overlay;
    TPDF_DisplayPageReference basePage;
    TPDF_PageReference overlayReference;
};

TEST_F(TINF_TrapOpTest, PageModeTrapsAlongTheBoundaryWithinTheTrapWidth)
{
    const TINF_DisplayList list = BuiltList();
    TINF_OperationResults results;
    ASSERT_TRUE(Trap(list, Parameters(), 1, &results));

    EXPECT_EQ(11, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_GT(results.GetInteger(TINF_KeyNumTrapped, 0), 0);
    EXPECT_TRUE(results.HasAtom(TINF_KeyProcTimeInS));
    EXPECT_FALSE(results.GetTrapperMemento().IsUnchanged());
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasTraps());

    // The objects stay, each trap follows the object it belongs to.
    const std::vector<CPDE_Element> elements = PageElements(Page());
    ASSERT_GE(elements.size(), 3u);
    EXPECT_EQ(1, TPDF_GetElementObjectID(elements[0]));
    const std::vector<CPDE_Element> traps = Traps(Page());
    ASSERT_FALSE(traps.empty());

    // GEOS: the yellow spreads into the cyan square, along its outline.
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSGeometry* cyan = TINF_GeosBox(geos, 80, 80, 120, 120);
    GEOSGeometry* inside = GEOSBuffer_r(geos, cyan, 0.05, 8);
    GEOSGeometry* outline = GEOSBoundary_r(geos, cyan);
    GEOSGeometry* band = GEOSBuffer_r(geos, outline, kTrapWidth + 0.05, 8);
    double total = 0.0;
    for (const CPDE_Element& trap : traps) {
        if (trap.GetKind() != CPDE_EK_Path)
            continue;
        GEOSGeometry* area = TINF_GeosPathArea(geos, trap.GetPathElement().GetPath());
        EXPECT_EQ(1, GEOSWithin_r(geos, area, inside)) << "trap outside the cyan square";
        EXPECT_EQ(1, GEOSWithin_r(geos, area, band)) << "trap wider than its width";
        double a = 0.0;
        GEOSArea_r(geos, area, &a);
        total += a;
        GEOSGeom_destroy_r(geos, area);
    }
    EXPECT_GT(total, 0.0);
    for (GEOSGeometry* g : {cyan, inside, outline, band})
        GEOSGeom_destroy_r(geos, g);
    GEOS_finish_r(geos);

    // The base page shows the page without its traps.
    ASSERT_TRUE(basePage.IsValid());
    EXPECT_EQ(elements.size() - traps.size(), PageElements(basePage.GetPageObject()).size());
    EXPECT_TRUE(Traps(basePage.GetPageObject()).empty());
    Save();
}

TEST_F(TINF_TrapOpTest, RetrappingReplacesTheOldTrapsAndKeepsTheFirstMemento)
{
    const TINF_DisplayList list = BuiltList();
    const GLOB_Object original = Page().GetContents();
    TINF_OperationResults results;
    ASSERT_TRUE(Trap(list, Parameters(), 1, &results));
    const std::size_t traps = Traps(Page()).size();
    const int32_t trapped = results.GetInteger(TINF_KeyNumTrapped, 0);

    ASSERT_TRUE(Trap(list, Parameters(), 1, &results));
    EXPECT_EQ(traps, Traps(Page()).size()) << "old traps were not removed";
    EXPECT_EQ(2 * trapped, results.GetInteger(TINF_KeyNumTrapped, 0));
    EXPECT_TRUE(results.GetTrapperMemento().GetSavedContents() == original) << "a later operation stored a memento";
}

TEST_F(TINF_TrapOpTest, WithoutResultsThePageIsStillTrapped)
{
    const TINF_DisplayList list = BuiltList();
    ASSERT_TRUE(Trap(list, Parameters(), 1, nullptr));
    EXPECT_FALSE(Traps(Page()).empty());
}

TEST_F(TINF_TrapOpTest, CancelReturnsFalseAndWritesNothing)
{
    const TINF_DisplayList list = BuiltList();
    const GLOB_Object original = Page().GetContents();
    CancelTrapRun cancel;
    TINF_OperationResults results;
    EXPECT_FALSE(Trap(list, Parameters(), 1, &results, nullptr, &cancel));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    EXPECT_FALSE(results.HasAtom(TINF_KeyNumTrapped));
    EXPECT_TRUE(Page().GetContents() == original);
    EXPECT_FALSE(TPDF_PageTrapInfo(Page()).HasTraps());
    EXPECT_FALSE(basePage.IsValid());
}

// Selection mode with "VAXO_OBJRETRAP" on: only the boundary between two
// selected objects is trapped; the overlay shows the selection.
void ExpectSelectionTrap(TINF_TrapOpTest& test, const TINF_DisplayList& list, const std::vector<int32_t>& selected,
                         bool traps);

TEST_F(TINF_TrapOpTest, SelectionModeWithOneObjectTrapsNothing)
{
    ExpectSelectionTrap(*this, BuiltList(), {1}, false);
}

TEST_F(TINF_TrapOpTest, SelectionModeWithBothObjectsTrapsTheirBoundary)
{
    ExpectSelectionTrap(*this, BuiltList(), {1, 2}, true);
}

// The retrap switches' rows that the cases above leave open: page mode
// without boundary retrap and without changed objects keeps every old trap;
// selection mode without object retrap adds the selected objects to a
// changed-object list that holds IDs, and leaves an absent list absent.
TEST_F(TINF_TrapOpTest, RetrapSwitchesKeepOrWidenWhatIsRetrapped)
{
    const struct {
        const char* name;
        int32_t mode;
        std::vector<int32_t> changedBefore;  // empty: no list
        std::vector<int32_t> changedAfter;
    } cases[] = {
        {"page mode, no boundary retrap, no changed objects", 1, {}, {}},
        {"selection mode, no object retrap, changed objects", 0, {7}, {1, 7}},
        {"selection mode, no object retrap, no list", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (doc.IsValid())
            doc.Close();
        doc = CPDF_NewPDFLDoc();
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
        TINF_DisplayList list = BuiltList();
        ASSERT_TRUE(Trap(list, Parameters(), 1, nullptr));
        const std::vector<CPDE_Element> before = Traps(Page());
        ASSERT_FALSE(before.empty());

        TPDF_TrappingParameters parameters = Parameters();
        parameters.SetRetrapCommonBoundaries(c.mode == 0);
        parameters.SetObjectRetrap(false);
        TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(1, spec);
        selection.ToggleObject(spec);
        TINF_OperationResults results;
        if (!c.changedBefore.empty())
            results.GetChangedObjects() = TINF_ObjectIDList(new std::vector<int32_t>(c.changedBefore));
        ASSERT_TRUE(Trap(list, parameters, c.mode, &results, c.mode == 0 ? &selection : nullptr));

        if (c.mode == 1) {
            // Every old trap is still there, whatever the engine added.
            const std::vector<CPDE_Element> after = Traps(Page());
            EXPECT_GE(after.size(), before.size());
            for (const CPDE_Element& old : before) {
                bool kept = false;
                for (const CPDE_Element& trap : after)
                    kept = kept || TPDF_GetElementBoundaryID(trap) == TPDF_GetElementBoundaryID(old);
                EXPECT_TRUE(kept);
            }
        }
        const TINF_ObjectIDList& changed = results.GetChangedObjects();
        if (c.changedAfter.empty()) {
            EXPECT_FALSE(changed);
        } else {
            ASSERT_TRUE(changed);
            EXPECT_EQ(c.changedAfter, *changed);
        }
    }
}

class TINF_OverprintOpTest : public TINF_TrapOpTest {
protected:
    void SetUp() override { Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", ThreeSquaresPage())); }

    static TPDF_TrappingParameters BlackFill()
    {
        TPDF_TrappingParameters parameters = Parameters();
        parameters.SetBlackFillOverprint(true);
        return parameters;
    }
};

TEST_F(TINF_OverprintOpTest, OverprintsTheBlackObjectAndStoresItsParameters)
{
    const TINF_DisplayList list = BuiltList();
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    for (const int32_t id : {2, 3}) {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        selection.ToggleObject(spec);
    }
    TINF_OperationResults results;
    ASSERT_TRUE(Overprint(list, BlackFill(), 1, &results, &selection));

    EXPECT_EQ(11, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    ASSERT_TRUE(results.GetChangedObjects());
    EXPECT_EQ(std::vector<int32_t>{3}, *results.GetChangedObjects());
    EXPECT_FALSE(results.GetTrapperMemento().IsUnchanged());

    for (const CPDE_Element& e : PageElements(Page()))
        EXPECT_EQ(TPDF_GetElementObjectID(e) == 3, e.GetGraphicsState().GetFillOverprint());
    const TPDF_PageTrapInfo info(Page());
    ASSERT_TRUE(info.HasTrappingInfo());
    ASSERT_TRUE(info.GetTrappingInfo().HasParameterSet("OVERPRINTPARAMS"));
    EXPECT_TRUE(info.GetTrappingInfo().GetParameterSet("OVERPRINTPARAMS").GetBlackFillOverprint());

    // The engine and the selection's stored properties know it too.
    TSIF_ObjectSpec spec;
    list.GetObjectProperties(3, spec);
    EXPECT_EQ(1, spec.GetMode());
    int groupsWithOverprint = 0;
    for (uint32_t g = 0; g < selection.GetNumGroups(); ++g)
        groupsWithOverprint += selection.GroupHasOp(g) ? 1 : 0;
    EXPECT_EQ(1, groupsWithOverprint) << "only the selected black square has overprint";
}

TEST_F(TINF_OverprintOpTest, NothingToOverprintStillStoresTheParametersAndAnEmptyList)
{
    const TINF_DisplayList list = BuiltList();
    TINF_OperationResults results;
    ASSERT_TRUE(Overprint(list, Parameters(), 0, &results));
    EXPECT_EQ(10, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    ASSERT_TRUE(results.GetChangedObjects());
    EXPECT_TRUE(results.GetChangedObjects()->empty());
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).GetTrappingInfo().HasParameterSet("OVERPRINTPARAMS"));
}

TEST_F(TINF_OverprintOpTest, APageBlendedInRGBGetsNoOverprint)
{
    // Overprint keeps no ink where the page blends in RGB: the black square
    // would only come back through RGB as another black.
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >> /Group << /S /Transparency /CS /DeviceRGB >>",
                         ThreeSquaresPage()));
    const TINF_DisplayList list = BuiltList();
    TINF_OperationResults results;
    ASSERT_TRUE(Overprint(list, BlackFill(), 1, &results));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    for (const CPDE_Element& e : PageElements(Page()))
        EXPECT_FALSE(e.GetGraphicsState().GetFillOverprint());
}

TEST_F(TINF_OverprintOpTest, TrapRunAfterOverprintRetrapsAroundTheChangedObjectOnly)
{
    const TINF_DisplayList list = BuiltList();
    {
        TINF_OperationResults first;
        ASSERT_TRUE(Trap(list, Parameters(), 1, &first));
    }
    const std::vector<CPDE_Element> before = Traps(Page());
    const auto untouched = std::count_if(before.begin(), before.end(),
                                         [](const CPDE_Element& t) { return !TouchesObject(t, 3); });
    ASSERT_GT(untouched, 0);
    ASSERT_LT(untouched, static_cast<long>(before.size())) << "no trap touches the black square";
    const GLOB_Object trappedContents = Page().GetContents();

    // One run: overprint, then trap without boundary retrapping.
    TPDF_TrappingParameters parameters = BlackFill();
    parameters.SetRetrapCommonBoundaries(false);
    TINF_OperationResults results;
    ASSERT_TRUE(Overprint(list, parameters, 1, &results));
    ASSERT_TRUE(Trap(list, parameters, 1, &results));
    EXPECT_EQ(11, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumSetToOverprint, -1));
    EXPECT_TRUE(results.HasAtom(TINF_KeyNumTrapped));
    EXPECT_TRUE(results.GetTrapperMemento().GetSavedContents() == trappedContents)
        << "the memento is the page before the run's first operation";

    // The old traps of the black square went (an overprinting black needs
    // none, so the engine makes none); every other old trap stayed.
    const std::vector<CPDE_Element> after = Traps(Page());
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumTrapped, -1));
    EXPECT_EQ(untouched, static_cast<long>(after.size()));
    for (const CPDE_Element& trap : after)
        EXPECT_FALSE(TouchesObject(trap, 3));
}

void ExpectSelectionTrap(TINF_TrapOpTest& test, const TINF_DisplayList& list, const std::vector<int32_t>& selected,
                         bool traps)
{
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    for (const int32_t id : selected) {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        selection.ToggleObject(spec);
    }
    TINF_OperationResults results;
    ASSERT_TRUE(test.Trap(list, TINF_TrapOpTest::Parameters(), 0, &results, &selection));
    EXPECT_EQ(10, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(traps, results.GetInteger(TINF_KeyNumTrapped, 0) > 0);
    EXPECT_EQ(traps, !Traps(list.GetPageObject()).empty());
    ASSERT_TRUE(test.overlayReference.IsValid());
    EXPECT_FALSE(PageElements(test.overlayReference.GetPageObject()).empty());
}

} // namespace
