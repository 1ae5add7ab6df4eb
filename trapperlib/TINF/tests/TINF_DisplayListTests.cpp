// The page display list: neutral answers without a page, shared state among
// copies, the engine's page box, the dropping of the prepared page before
// engine work, and when new trapping details reach the built engine.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "CPDE/CPDE_Element.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLIB/GLIB_Exception.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TINF/TINF_Exception.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TINF/tests/TINF_TestSupport.h"

namespace {

using Box = std::array<double, 4>;

// Cancels at the first progress report.
class CancelOnFirstReport : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return true; }
};

int CodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const GLIB_Exception& e) {
        return e.GetCode();
    }
    return 0;
}

TEST(TINF_DisplayListEmpty, AnswersNeutrallyAndRefusesWork)
{
    TINF_DisplayList list;
    EXPECT_TRUE(list.IsNull());
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(0, list.GetPageIndex());
    EXPECT_FALSE(list.GetDoc().IsValid());
    EXPECT_TRUE(list.GetPageObject().GetDict().IsEmpty());
    EXPECT_TRUE(list.GetPreparedPage().GetDict().IsEmpty());
    TINF_DisplayList copy = list;
    copy = copy;
    EXPECT_TRUE(copy.IsNull());

    EXPECT_EQ(TINF_ErrNoPage, CodeOf([&] { list.IsDirty(); }));
    EXPECT_EQ(TINF_ErrNoPage, CodeOf([&] { list.CreateTrapperMemento(); }));
    EXPECT_EQ(TINF_ErrNoEngine, CodeOf([&] { list.ClearTrapIDs(); }));
    EXPECT_EQ(TINF_ErrNoEngine, CodeOf([&] { list.SetTrappingParameters(TPDF_ColorantDetails(nullptr), 1, 30.0); }));
}

class TINF_DisplayListTest : public TINF_DocumentTest {
protected:
    void OpenSquares(const std::string& boxes = "")
    {
        Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >> " + boxes, TINF_TwoSquaresPage()));
    }
    static Box EngineBox(TINF_DisplayList& list)
    {
        Box box;
        list.GetCore().GetPageBox(box.data());
        return box;
    }
};

TEST_F(TINF_DisplayListTest, PageBoxIsMediaCutByCropAndBleed)
{
    struct Case {
        const char* boxes;
        Box expected;
    };
    const Case cases[] = {
        {"", {0, 0, 200, 200}},
        {"/CropBox [10 10 190 190]", {10, 10, 190, 190}},
        // A bleed box reaching out of the crop box is cut by it.
        {"/CropBox [10 10 190 190] /BleedBox [5 20 180 195]", {10, 20, 180, 190}},
        // Without a crop box the bleed box is cut by the media box.
        {"/BleedBox [-10 30 150 250]", {0, 30, 150, 200}},
        // Boxes given corner first the other way round mean the same.
        {"/CropBox [190 190 10 10]", {10, 10, 190, 190}},
    };
    for (const Case& c : cases) {
        Open(TINF_OnePagePdf(std::string("/Contents 4 0 R ") + c.boxes, ""));
        Box box;
        TINF_DisplayList::ComputePageBox(Page(), box.data());
        EXPECT_EQ(c.expected, box) << c.boxes;
        TINF_DisplayList list = MakePlainList();
        EXPECT_EQ(c.expected, EngineBox(list)) << c.boxes;
        doc.Close();
    }
}

TEST_F(TINF_DisplayListTest, CopiesSharePageStateAndPreparedPage)
{
    OpenSquares();
    TINF_DisplayList list = MakeList();
    EXPECT_FALSE(list.IsNull());
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(4, list.GetColorantCount());
    EXPECT_TRUE(list.GetDoc().IsSameDoc(doc));
    EXPECT_EQ(0, list.GetPageIndex());

    TINF_DisplayList copy = list;
    TINF_DisplayList assigned;
    assigned = copy;
    copy.SetPreparedPage(doc, 0);
    EXPECT_FALSE(list.GetPreparedPage().GetDict().IsEmpty());
    assigned.MarkDirty();
    EXPECT_TRUE(list.IsDirty());
    list.SetCommitBlocked(1);
    EXPECT_TRUE(copy.IsCommitBlocked());
    list.SetObjectKinds(0x1F);
    EXPECT_EQ(0x1Fu, assigned.GetObjectKinds());

    Build(copy);
    EXPECT_TRUE(list.HasEngine());
    assigned.UpdateObjectKinds();
    EXPECT_NE(0u, list.GetObjectKinds());
    EXPECT_NE(0x1Fu, list.GetObjectKinds());
}

TEST_F(TINF_DisplayListTest, EngineWorkDropsThePreparedPageFirst)
{
    OpenSquares();
    TINF_DisplayList list = MakeList();
    const auto prepared = [&] { return !list.GetPreparedPage().GetDict().IsEmpty(); };

    // Refused work still drops it.
    list.SetPreparedPage(doc, 0);
    TPDF_TrappingParameters parameters(nullptr);
    CPDE_ContentRewriter sink(Page(), CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(), GLOB_Object(), 0);
    EXPECT_EQ(TINF_ErrNoEngine, CodeOf([&] { list.TrapPage(parameters, sink, nullptr); }));
    EXPECT_FALSE(prepared());

    Build(list);
    const std::vector<std::function<void()>> calls = {
        [&] { list.ClearTrapIDs(); },
        [&] { list.RemoveTrapIDs({}); },
        [&] { list.SetObjectOverprint({1}, {}); },
        [&] { list.KeepAway(parameters, sink, nullptr); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        list.SetPreparedPage(doc, 0);
        calls[i]();
        EXPECT_FALSE(prepared()) << i;
    }
    // An engine failure (here a cancel) leaves it dropped too.
    list.SetPreparedPage(doc, 0);
    CancelOnFirstReport cancel;
    EXPECT_EQ(GNRC_kCancelCode, CodeOf([&] { list.TrapPage(parameters, sink, &cancel); }));
    EXPECT_FALSE(prepared());
    // The debug reader leaves it alone.
    list.SetPreparedPage(doc, 0);
    CPDE_Element out;
    list.DebugInternal("", out);
    EXPECT_TRUE(prepared());
}

TEST_F(TINF_DisplayListTest, NewDetailsReachTheEngineOnlyWithSameModeAndColorants)
{
    OpenSquares();
    TINF_DisplayList list = MakeList();
    Build(list);
    const TPDF_ColorantDetails details = list.GetTrappingParameters();

    // Same mode and colorants: the built engine takes them, and the timeout.
    list.SetTrappingParameters(TPDF_ColorantDetails(details.GetObject().CopyToDefaultDoc()), 1, 45.0);
    EXPECT_TRUE(list.HasEngine());
    EXPECT_EQ(45.0, list.GetComplexBitmapTimeout());
    // The one-argument form keeps mode and timeout.
    list.SetTrappingParameters(details);
    EXPECT_TRUE(list.HasEngine());
    EXPECT_EQ(45.0, list.GetComplexBitmapTimeout());

    // Another colorant set: set up anew, to be built again.
    TPDF_ColorantDetails spot(details.GetObject().CopyToDefaultDoc());
    spot.AddColorant(TPDF_DeviceColorant("PANTONE 300 C", 0.5, TPDF_CT_Normal, CPDF_ColorSpace::MakeDeviceCMYK(),
                                         CPDF_Color(std::vector<double>{1, 0.4, 0, 0})));
    list.SetTrappingParameters(spot, 1, 45.0);
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(5, list.GetColorantCount());
    EXPECT_EQ((Box{0, 0, 200, 200}), EngineBox(list));

    // Another bitmap mode: the same.
    Build(list);
    list.SetTrappingParameters(spot, 2, 45.0);
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(2, list.GetBitmapMode());
}

} // namespace
