// The operation factory: which operations each command becomes, in which
// order and with which texts, the overprint shortcut of the trap commands,
// the overlay document an entry resolves, and whole command lists run on a
// real page the way the plug-in runs them.

#include <gtest/gtest.h>

#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "FONT/FONT_ResourceContext.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"

namespace {

// The plug-in's English texts of the 21 operation types.
const wchar_t* const kFactoryTitles[21] = {
    L"Applying Properties", L"Preparing Display Page", L"Analyzing Page", L"Preparing Selection Page",
    L"Separating Page", L"Deleting Traps", L"Deleting All Traps", L"Editing Trap Shape", L"Applying Keep Away",
    L"Reverting Page", L"Trapping Selection", L"Trapping Page", L"Selecting", L"Selecting", L"Applying Screen",
    L"Applying Default Screen", L"Deleting Selected Screens", L"Deleting All Screens",
    L"Applying Tessela changes to page", L"Debugging", L"Scanning page for Screens"};

std::vector<std::string> Titles(const TINF_OperationList& list)
{
    std::vector<std::string> titles;
    for (const GNRC_Operation& op : list)
        titles.push_back(op.GetName());
    return titles;
}

// Runs a command's list as the plug-in does: in order, up to the first
// operation that answers false (its index, or -1).
int RunList(const TINF_OperationList& list, TINF_OperationResults& results)
{
    for (std::size_t k = 0; k < list.size(); ++k)
        if (!list[k].Execute(&results))
            return static_cast<int>(k);
    return -1;
}

class TINF_OperationFactoryTest : public TINF_DocumentTest {
protected:
    void SetUp() override
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>",
                             TINF_TwoSquaresPage() + "/VAXO_o3 BMC 0 0 0 1 k 50 50 20 20 re f EMC\n"));
        for (int32_t k = 0; k < 21; ++k)
            factory.SetOperationText(k, kFactoryTitles[k], k == 1 || k == 3 || k == 4 ? L"Stop" : L"Cancel");
        list = MakeList();
        overlay = CPDF_NewPDFLDoc();
        overlay.Create();
        overlayReference = TPDF_PageReference(overlay, 0);
    }
    void TearDown() override
    {
        if (overlay.IsValid() && overlay.IsOpen())
            overlay.Close();
        TINF_DocumentTest::TearDown();
    }

    static TPDF_TrappingParameters Parameters(bool blackFill)
    {
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(4.0);
        parameters.SetBlackFillOverprint(blackFill);
        return parameters;
    }

    TINF_OperationFactory factory{GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  std::make_shared<FONT_ResourceContext>()};
    TINF_DisplayList list;
    TPDF_SelectionList selection{4, TINF_EditorKeyMaker()};
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    CPDF_Doc overlay;
    TPDF_PageReference overlayReference;
};

TEST_F(TINF_OperationFactoryTest, TextsByOperationType)
{
    EXPECT_EQ(L"Trapping Page", factory.GetOperationTitle(11));
    EXPECT_EQ(L"Stop", factory.GetOperationButton(4));
    factory.SetOperationText(21, L"x", L"y");
    factory.SetOperationText(-1, L"x", L"y");
    EXPECT_EQ(L"", factory.GetOperationTitle(21));
    EXPECT_EQ(L"", factory.GetOperationButton(-1));

    // Copies keep the texts and the content-writing settings.
    const TINF_OperationFactory copy = factory;
    EXPECT_EQ(L"Scanning page for Screens", copy.GetOperationTitle(20));
    const TINF_PageWriteSettings settings = copy.GetWriteSettings();
    EXPECT_EQ("FlateDecode", settings.filters.GetNameValue()) << "an empty filter becomes FlateDecode";
    EXPECT_EQ(factory.GetWriteSettings().resourceContext, settings.resourceContext) << "the context is shared";
}

TEST_F(TINF_OperationFactoryTest, BasePageWithoutOptionsIsThePageItself)
{
    const TINF_OperationList ops = factory.CreateBasePage(&list, &options, &basePage);
    EXPECT_EQ(std::vector<std::string>{"Preparing Display Page"}, Titles(ops));
    ASSERT_TRUE(basePage.IsValid());
    EXPECT_TRUE(basePage.GetDoc().IsSameDoc(doc));
    EXPECT_EQ(0, basePage.GetPageIndex());
    TINF_OperationResults results;
    EXPECT_EQ(-1, RunList(ops, results));
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType)) << "the null operation records nothing";

    options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
    const TINF_OperationList withOption = factory.CreateBasePage(&list, &options, &basePage);
    EXPECT_EQ(std::vector<std::string>{"Preparing Display Page"}, Titles(withOption));
}

// The lists of the commands, by their titles in order.
TEST_F(TINF_OperationFactoryTest, CommandListsInOrder)
{
    TPDF_SeparatedPage separated;
    const struct {
        const char* command;
        TINF_OperationList ops;
        std::vector<std::string> titles;
    } cases[] = {
        {"trap page, no engine", factory.TrapPage(Parameters(false), &list, &options, &basePage, nullptr, nullptr),
         {"Analyzing Page", "Trapping Page"}},
        {"trap selection, no engine",
         factory.TrapSelection(Parameters(false), &list, &selection, &options, &basePage, &overlayReference),
         {"Analyzing Page", "Trapping Selection"}},
        {"keep away, no engine", factory.KeepAway(Parameters(false), &list, &options, &basePage, nullptr, nullptr),
         {"Analyzing Page", "Applying Keep Away"}},
        {"delete traps", factory.DeleteTraps(&list, &selection, &options, &basePage, nullptr, 0), {"Deleting Traps"}},
        {"delete all traps", factory.DeleteTraps(&list, &selection, &options, &basePage, &overlayReference, 1),
         {"Deleting All Traps"}},
        {"create display list", factory.CreateDisplayList(&list, &options, &basePage, 0), {"Analyzing Page"}},
        {"apply properties",
         factory.ApplyObjectProperties(&list, &selection, &basePage, &options, TPDF_PageReference(doc, 0),
                                       &overlayReference),
         {"Applying Properties"}},
        {"edit trap shape",
         factory.EditTrapShape(&list, &selection, true, CPDF_Path(), GRPH_Matrix(), &basePage, &options,
                               TPDF_PageReference(doc, 0), &overlayReference),
         {"Editing Trap Shape"}},
        {"selection overlay", factory.SelectionOverlay(&list, &selection, &overlayReference, 0, false),
         {"Preparing Selection Page"}},
        {"select objects", factory.SelectObjects(&list, {1}, &selection, &overlayReference, 0), {"Selecting"}},
        {"select boundaries", factory.SelectBoundaries(&list, {}, {}, &selection, &overlayReference), {"Selecting"}},
        {"separate page", factory.SeparatePage(&overlayReference, {}, {}, 0, &separated), {"Separating Page"}},
        {"debug", factory.DebugInternal("x", &list, &overlayReference), {"Debugging"}},
        {"apply screens",
         factory.ApplyProperties(&list, &selection, &basePage, &options, TPDF_PageReference(), &overlayReference),
         {"Applying Properties"}},
        {"delete selected screens", factory.DeleteScreens(&list, &selection, &overlayReference, true),
         {"Deleting Selected Screens"}},
        {"delete all screens", factory.DeleteScreens(&list, &selection, &overlayReference, false),
         {"Deleting All Screens"}},
        {"page screen", factory.ApplyPageScreen(TPDF_PageScreenInfo(), &list, nullptr, nullptr),
         {"Applying Default Screen"}},
        {"commit screening", factory.CommitScreening(&list, &options, nullptr, TPDF_ObjectKeyMaker()),
         {"Applying Tessela changes to page"}},
        {"scan for screens", factory.ScanForScreen(&list), {"Scanning page for Screens"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.titles, Titles(c.ops)) << c.command;
    for (const auto& c : cases)
        for (const GNRC_Operation& op : c.ops)
            EXPECT_TRUE(op.GetDescription() == L"Cancel" || op.GetDescription() == L"Stop") << c.command;
}

TEST_F(TINF_OperationFactoryTest, TrapPageRunsAndSkipsAnUnchangedOverprint)
{
    // Without an engine: analyse, then trap.
    TINF_OperationResults first;
    ASSERT_EQ(-1, RunList(factory.TrapPage(Parameters(true), &list, &options, &basePage, nullptr, nullptr), first));
    ASSERT_TRUE(list.HasEngine());
    EXPECT_EQ(11, first.GetInteger(TINF_KeyOpType, -1));
    EXPECT_GT(first.GetInteger(TINF_KeyNumTrapped, 0), 0);
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).HasTraps());

    // With an engine and no stored overprint set: overprint, then trap.
    const TINF_OperationList again = factory.TrapPage(Parameters(true), &list, &options, &basePage, nullptr, nullptr);
    EXPECT_EQ((std::vector<std::string>{"Trapping Page", "Trapping Page"}), Titles(again));
    TINF_OperationResults second;
    ASSERT_EQ(-1, RunList(again, second));
    EXPECT_TRUE(second.HasAtom(TINF_KeyNumSetToOverprint));
    ASSERT_TRUE(TPDF_PageTrapInfo(Page()).GetTrappingInfo().HasParameterSet("OVERPRINTPARAMS"));

    // The same overprint settings: the trap operation alone; other
    // settings: overprint again.
    EXPECT_EQ(std::vector<std::string>{"Trapping Page"},
              Titles(factory.TrapPage(Parameters(true), &list, &options, &basePage, nullptr, nullptr)));
    EXPECT_EQ(2u, factory.TrapPage(Parameters(false), &list, &options, &basePage, nullptr, nullptr).size());
    EXPECT_EQ(std::vector<std::string>{"Trapping Selection"},
              Titles(factory.TrapSelection(Parameters(true), &list, &selection, &options, &basePage,
                                           &overlayReference)));
    Save();
}

TEST_F(TINF_OperationFactoryTest, AClosedOverlayDocumentIsReplacedByANewOne)
{
    Build(list);
    overlay.Close();
    TINF_OperationResults results;
    ASSERT_EQ(-1, RunList(factory.SelectObjects(&list, {1, 2}, &selection, &overlayReference, 0), results));
    EXPECT_EQ(2, results.GetInteger(TINF_KeyNumObjectsSelected, -1));
    ASSERT_TRUE(overlayReference.IsValid());
    EXPECT_FALSE(overlayReference.GetDoc().IsSameDoc(overlay));
    EXPECT_EQ(0, overlayReference.GetPageIndex());
    CPDF_Doc(overlayReference.GetDoc()).Close();
}

TEST_F(TINF_OperationFactoryTest, SeparatePageResetsTheResultFirst)
{
    TPDF_SeparatedPage separated;
    TPDF_PageReference source(doc, 0);
    ASSERT_EQ(-1, [&] {
        TINF_OperationResults results;
        return RunList(factory.SeparatePage(&source, {}, {}, 0, &separated), results);
    }());
    ASSERT_TRUE(separated.IsValid());
    const TINF_OperationList ops = factory.SeparatePage(&source, {}, {}, 0, &separated);
    EXPECT_FALSE(separated.IsValid());
}

} // namespace
