// The trap editor's selection operations, the separate-page operation and
// the diagnostic operation on real pages through the stand-in host: the
// selection after toggling, the counters and operation types, the overlay
// page and its reference, the plates that pdftoppm renders, and the
// engine's diagnostic path on a fresh overlay page.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "TENG/core/TENG_Geograph.h"
#include "TINF/TINF_DebugInternalOp.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_SelectionOps.h"
#include "TINF/TINF_SeparatePageOp.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "testsupport/VX_Ppm.h"

namespace {

void SetOpType(GNRC_AtomDict& results, int32_t type)
{
    GNRC_Atom atom;
    atom.SetInteger(type);
    results.SetAtom(TINF_KeyOpType, atom);
}

std::vector<double> Components(const CPDF_Color& color)
{
    return std::vector<double>(color.GetComponents(), color.GetComponents() + color.GetNumComponents());
}

std::size_t ElementCount(const CPDF_Page& page)
{
    std::size_t n = 0;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next())
        ++n;
    return n;
}

class TINF_ViewOpsTest : public TINF_DocumentTest {
protected:
    void SetUp() override
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage()));
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
        list = MakeList();
        Build(list);
    }
    void TearDown() override
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    bool SelectObjects(const std::vector<int32_t>& ids, GNRC_AtomDict* results, int32_t overlayMode = 0)
    {
        GNRC_Operation op(new TINF_SelectObjectsOp("Selecting", L"Cancel", &list, ids, &selection, &overlay, 0,
                                                   &reference, overlayMode));
        return op.Execute(results);
    }

    TINF_DisplayList list;
    TPDF_SelectionList selection{4, TINF_EditorKeyMaker()};
    CPDF_Doc overlay;
    TPDF_PageReference reference;
};

TEST_F(TINF_ViewOpsTest, SelectingObjectsTogglesThemAndDrawsTheOverlay)
{
    TINF_OperationResults results;
    ASSERT_TRUE(SelectObjects({1, 2}, &results));
    EXPECT_EQ(12, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(2, results.GetInteger(TINF_KeyNumObjectsSelected, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumUnselected, -1));
    EXPECT_EQ(2, selection.GetNumObjects());
    ASSERT_TRUE(reference.IsValid());
    EXPECT_GT(ElementCount(reference.GetPageObject()), 0u);
    const uint32_t groups = selection.GetNumGroups();
    ASSERT_EQ(2u, groups) << "a yellow and a cyan square make two groups";

    // Toggling the cyan square again unselects it and its group goes.
    TSIF_ObjectSpec cyan;
    list.GetObjectProperties(2, cyan);
    ASSERT_TRUE(SelectObjects({2}, &results));
    EXPECT_EQ(2, results.GetInteger(TINF_KeyNumObjectsSelected, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumUnselected, -1));
    EXPECT_EQ(1, selection.GetNumObjects());
    EXPECT_EQ(1u, selection.GetNumGroups());

    // Selecting it once more makes its group the current one.
    ASSERT_TRUE(SelectObjects({2}, nullptr));
    EXPECT_EQ(selection.GetGroupOfObject(cyan), selection.GetSelectedGroup());
}

TEST_F(TINF_ViewOpsTest, EmptyListOrNoOverlayMode)
{
    TINF_OperationResults results;
    ASSERT_TRUE(SelectObjects({}, &results));
    EXPECT_EQ(12, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumObjectsSelected, -1));
    EXPECT_TRUE(reference.IsValid()) << "the overlay is drawn all the same";

    const int32_t serial = reference.GetSerial();
    ASSERT_TRUE(SelectObjects({1}, &results, 7));
    EXPECT_EQ(1, selection.GetNumObjects());
    EXPECT_EQ(serial, reference.GetSerial()) << "overlay mode 7 draws nothing";
}

TEST_F(TINF_ViewOpsTest, SelectionOverlayKeepsAnEarlierOperationType)
{
    ASSERT_TRUE(SelectObjects({1}, nullptr));
    TINF_OperationResults results;
    for (const int32_t earlier : {-1, 11}) {
        results = TINF_OperationResults();
        if (earlier >= 0)
            SetOpType(results, earlier);
        GNRC_Operation op(new TINF_SelectionOverlayOp("Preparing Selection Page", L"Stop", &list, &selection,
                                                      &overlay, 0, &reference, 0, false));
        const int32_t serial = reference.GetSerial();
        ASSERT_TRUE(op.Execute(&results));
        EXPECT_EQ(earlier >= 0 ? earlier : 3, results.GetInteger(TINF_KeyOpType, -1));
        EXPECT_TRUE(results.HasAtom(TINF_KeyProcTimeInS));
        EXPECT_NE(serial, reference.GetSerial());
    }
}

TEST_F(TINF_ViewOpsTest, SelectingTrapsAndBordersCountsEachKind)
{
    TrapRun(list);
    TENG_DisplayList::BoundaryList trapped;
    TENG_DisplayList::BoundaryList untrapped;
    list.GetObjectsHighlight({2}, trapped, &untrapped);
    std::vector<TPDF_BoundaryID> all = trapped;
    all.insert(all.end(), untrapped.begin(), untrapped.end());
    ASSERT_GE(all.size(), 1u);
    const std::vector<TPDF_BoundaryID> traps{all.front()};
    const std::vector<TPDF_BoundaryID> borders(all.begin() + 1, all.end());

    TINF_OperationResults results;
    {
        GNRC_Operation op(new TINF_SelectBoundariesOp("Selecting", L"Cancel", &list, traps, borders, &selection,
                                                      &overlay, 0, &reference));
        ASSERT_TRUE(op.Execute(&results));
    }
    EXPECT_EQ(13, results.GetInteger(TINF_KeyOpType, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapsSelected, -1));
    EXPECT_EQ(static_cast<int32_t>(borders.size()), results.GetInteger(TINF_KeyNumBordersSelected, -1));
    EXPECT_EQ(0, results.GetInteger(TINF_KeyNumUnselected, -1));
    EXPECT_EQ(1, selection.GetNumTraps());
    EXPECT_EQ(static_cast<int32_t>(borders.size()), selection.GetNumBoundaries());
    ASSERT_TRUE(reference.IsValid());

    // The same again takes everything off; the empty groups go.
    {
        GNRC_Operation op(new TINF_SelectBoundariesOp("Selecting", L"Cancel", &list, traps, borders, &selection,
                                                      &overlay, 0, &reference));
        ASSERT_TRUE(op.Execute(&results));
    }
    EXPECT_EQ(static_cast<int32_t>(all.size()), results.GetInteger(TINF_KeyNumUnselected, -1));
    EXPECT_EQ(1, results.GetInteger(TINF_KeyNumTrapsSelected, -1)) << "an unselected trap is not a selected one";
    EXPECT_EQ(0, selection.GetNumTraps());
    EXPECT_EQ(0u, selection.GetNumGroups());
}

// Separation into plates.
class CancelSeparation : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

class TINF_SeparateTest : public TINF_DocumentTest {
protected:
    void SetUp() override { Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage())); }

    bool Separate(const std::vector<std::string>& names, const std::vector<CPDF_Color>& colors,
                  GNRC_AtomDict* results, GNRC_CancelCallback* cancel = nullptr)
    {
        GNRC_Operation op(new TINF_SeparatePageOp("Separating Page", L"Stop", &source, names, colors, 0, &result));
        op.SetCancelCallback(cancel, 0.0);
        return op.Execute(results);
    }

    // pdftoppm's grey value of plate k at a page point (72 dpi, y up). The
    // plate's content lies in the job's spill file; it is rendered as the
    // content of a page of its own.
    int PlatePixel(uint32_t plate, int x, int y)
    {
        const GLOB_Object contents = result.GetPlatePage(plate).GetContents();
        const std::string spill = contents.GetStreamDict().GetString("F", "");
        EXPECT_FALSE(spill.empty()) << "the plate stream was not spilled to a file";
        std::ifstream in(spill, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const VX_TempPath file("tinf_plate", ".pdf");
        const VX_TempPath image("tinf_plate", "");
        file.Write(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", bytes));
        std::string output;
        EXPECT_EQ(0, VX_RunTool("pdftoppm -gray -r 72 -singlefile '" + file.Path() + "' '" + image.Path() + "' 2>&1",
                                &output))
            << output;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> gray;
        const bool read = VX_ReadPgm(image.Path() + ".pgm", width, height, gray);
        std::remove((image.Path() + ".pgm").c_str());
        if (!read || x >= width || y >= height)
            return -1;
        return gray[static_cast<std::size_t>((height - 1 - y) * width + x)];
    }

    TPDF_PageReference source{doc, 0};
    TPDF_SeparatedPage result;
};

TEST_F(TINF_SeparateTest, ProcessPlatesShowTheirInk)
{
    source = TPDF_PageReference(doc, 0);
    TINF_OperationResults results;
    ASSERT_TRUE(Separate({}, {}, &results));
    EXPECT_EQ(4, results.GetInteger(TINF_KeyOpType, -1));
    ASSERT_TRUE(result.IsValid());
    ASSERT_EQ(4u, result.GetPlateCount());
    EXPECT_EQ(source.GetSerial(), result.GetSource().GetSerial());
    const char* names[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(names[k], result.GetColorantName(k));
        std::vector<double> expected(4, 0.0);
        expected[k] = 1.0;
        EXPECT_EQ(expected, Components(result.GetPlateColor(k)));
    }
    if (!VX_HaveTool("pdftoppm") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "pdftoppm or qpdf not installed";
    // The cyan square (80..120) on the yellow one (40..160), knocking it out.
    EXPECT_LT(PlatePixel(0, 100, 100), 64) << "cyan plate, cyan square";
    EXPECT_GT(PlatePixel(0, 50, 50), 192) << "cyan plate, yellow only";
    EXPECT_GT(PlatePixel(2, 100, 100), 192) << "yellow plate, knocked out";
    EXPECT_LT(PlatePixel(2, 50, 50), 64) << "yellow plate, yellow square";
    EXPECT_GT(PlatePixel(3, 50, 50), 192) << "black plate, no black";
}

TEST_F(TINF_SeparateTest, CallerColoursAndSpotPlates)
{
    const CPDF_Color red(std::vector<double>{1.0, 0.0, 0.0});
    const CPDF_Color green(std::vector<double>{0.0, 1.0, 0.0});
    TINF_OperationResults results;
    SetOpType(results, 11);
    ASSERT_TRUE(Separate({"Cyan", "All", "Gold"}, {red, red, green}, &results));
    EXPECT_EQ(11, results.GetInteger(TINF_KeyOpType, -1)) << "an earlier type stays";
    ASSERT_EQ(5u, result.GetPlateCount());
    EXPECT_EQ("Gold", result.GetColorantName(4));
    EXPECT_EQ(Components(red), Components(result.GetPlateColor(0))) << "the caller's cyan";
    EXPECT_EQ(Components(green), Components(result.GetPlateColor(4)));

    // Each run separates into a document of its own.
    const CPDF_Doc first = result.GetTargetDoc();
    ASSERT_TRUE(Separate({}, {}, nullptr));
    EXPECT_FALSE(first.IsSameDoc(result.GetTargetDoc()));
    EXPECT_EQ(4u, result.GetTargetDoc().GetPageCount());
}

TEST_F(TINF_SeparateTest, ErrorsAndCancelLeaveTheResult)
{
    // A spot name without its colour is no colorant the viewer can show.
    EXPECT_THROW(Separate({"Gold"}, {}, nullptr), TINF_Exception);
    EXPECT_FALSE(result.IsValid());
    CancelSeparation cancel;
    TINF_OperationResults results;
    EXPECT_FALSE(Separate({}, {}, &results, &cancel));
    EXPECT_FALSE(result.IsValid());
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
}

// The engine's diagnostic view.
class TINF_DebugTest : public TINF_ViewOpsTest {
protected:
    void SetUp() override
    {
        TINF_ViewOpsTest::SetUp();
        TENG_SetDebugFiles(control.Path(), report.Path());
    }
    void TearDown() override
    {
        TENG_SetDebugFiles("", "");
        TINF_ViewOpsTest::TearDown();
    }
    void Run(const std::string& command)
    {
        GNRC_Operation op(new TINF_DebugInternalOp("Debugging", L"Cancel", command, &list, &overlay, 0, &reference,
                                                   TINF_PageWriteSettings()));
        TINF_OperationResults results;
        ASSERT_TRUE(op.Execute(&results));
        EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
    }

    VX_TempPath control{"tinf_debug", ".dat"};
    VX_TempPath report{"tinf_debug", ".res"};
};

TEST_F(TINF_DebugTest, TheEnginesPathIsDrawnOnAFreshOverlayPage)
{
    control.Write("BEG 0\nP 1\nEND\n");
    Run("x");
    ASSERT_TRUE(reference.IsValid());
    EXPECT_EQ(1u, overlay.GetPageCount());
    EXPECT_EQ(1u, ElementCount(reference.GetPageObject()));
    const int32_t serial = reference.GetSerial();

    // Nothing asked: the page is replaced by an empty one.
    control.Write("");
    Run("x");
    EXPECT_EQ(1u, overlay.GetPageCount());
    EXPECT_EQ(0u, ElementCount(reference.GetPageObject()));
    EXPECT_NE(serial, reference.GetSerial());
}

} // namespace
