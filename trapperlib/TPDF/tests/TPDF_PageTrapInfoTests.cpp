// The page trap state: its entries, the trapped-page stamp, the screening
// state, the page's working trapping info and the document's trapped state.
// Saved pages are checked with qpdf and rendered with pdftoppm.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/annot/CPDF_Annot.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_Halftone.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/annot/CPDF_PopupAnnot.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TPDF/page/TPDF_GetPageTrappingInfo.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_Tools.h"
#include "COSF/tests/COSF_TestHost.h"

namespace {

int g_HookCalls = 0;
void CountHook(const TPDF_PageTrapInfo&)
{
    ++g_HookCalls;
}

class TPDF_PageTrapInfoTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void SetUp() override
    {
        doc.Create();
        g_HookCalls = 0;
        TPDF_PageTrapInfo::SetChangeHook(CountHook);
    }
    void TearDown() override { TPDF_PageTrapInfo::SetChangeHook(nullptr); }

    CPDF_Page NewPage()
    {
        return doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
    }
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }

    // The page's annotations with that name.
    static int CountNamed(const CPDF_Page& page, const std::string& name)
    {
        GLOB_Object annots;
        if (!page.GetAnnots(&annots))
            return 0;
        int count = 0;
        for (int32_t i = 0; i < annots.GetImpl()->ArrayLength(annots); ++i)
            if (annots.GetAt(i).GetString("Name", "") == name || annots.GetAt(i).GetString("NM", "") == name)
                ++count;
        return count;
    }
    static bool HasStamp(const CPDF_Page& page)
    {
        GLOB_Object stamp;
        return page.FindAnnotationByName("VaxoTrap", stamp);
    }
    static int AnnotCount(const CPDF_Page& page)
    {
        GLOB_Object annots;
        return page.GetAnnots(&annots) ? annots.GetImpl()->ArrayLength(annots) : 0;
    }
    // Trapping info of the page whose named set has the stamp allowed or not.
    static TPDF_TrappingInfo InfoWithSet(const CPDF_Page& page, const std::string& set, bool allowed)
    {
        TPDF_TrappingInfo info(page, nullptr);
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapAnnotAllowed(allowed);
        info.SetParameterSet(set, parameters);
        return info;
    }
};

TEST_F(TPDF_PageTrapInfoTest, FreshPageReadsEmptyAndTheFirstWriterMakesTheTools)
{
    const CPDF_Page page = NewPage();
    const TPDF_PageTrapInfo view(page);
    EXPECT_TRUE(view.GetTrapInfoDict().IsEmpty());
    EXPECT_FALSE(view.HasTrappingInfo());
    EXPECT_FALSE(view.HasTraps());
    EXPECT_FALSE(view.HasComplexBitmaps());
    EXPECT_FALSE(view.HasScreenInfo());
    EXPECT_FALSE(view.HasObjectScreens());
    EXPECT_TRUE(view.GetPageScreen().IsNull());
    EXPECT_TRUE(TPDF_TrappingInfo::Validate(view.GetTrappingInfo().GetObject(), nullptr));
    EXPECT_FALSE(page.GetDict().GetImpl()->DictKnown(page.GetDict(), "VAXO_Tools"));

    view.SetHasComplexBitmaps(true);
    EXPECT_TRUE(view.HasComplexBitmaps());
    GLOB_Object tools;
    ASSERT_TRUE(page.GetDict().GetImpl()->DictGetIfKnown(page.GetDict(), "VAXO_Tools", tools));
    GLOB_ObjectId id;
    tools.GetImpl()->GetObjectId(id, tools);
    EXPECT_FALSE(id.IsDirect());
    EXPECT_EQ(g_HookCalls, 0);
}

TEST_F(TPDF_PageTrapInfoTest, EntriesOfAnotherKindReadAsAbsent)
{
    const CPDF_Page page = NewPage();
    const TPDF_PageTrapInfo view(page);
    page.GetDict().PutInteger("VAXO_Tools", 5);
    EXPECT_TRUE(view.GetTrapInfoDict().IsEmpty());
    EXPECT_FALSE(view.HasTraps());
    view.SetHasComplexBitmaps(false);  // replaces the integer
    EXPECT_EQ(view.GetTrapInfoDict().GetType(), GLOB_TypeDict);

    const GLOB_Object tools = view.GetTrapInfoDict();
    tools.PutInteger("HasTraps", 1);
    tools.PutInteger("HasComplexBitmaps", 1);
    tools.PutInteger("TrapInfo", 3);
    tools.PutText("TesselaInfo", "x");
    EXPECT_FALSE(view.HasTraps());
    EXPECT_FALSE(view.HasComplexBitmaps());
    EXPECT_FALSE(view.HasTrappingInfo());
    EXPECT_FALSE(view.HasScreenInfo());
    EXPECT_TRUE(view.GetPageScreen().IsNull());
    EXPECT_TRUE(TPDF_TrappingInfo::Validate(view.GetTrappingInfo().GetObject(), nullptr));
    EXPECT_FALSE(TPDF_PageTrapInfo::IsValidTrapInfoDict(tools));
    EXPECT_TRUE(TPDF_PageTrapInfo::IsValidTrapInfoDict(doc.NewDict()));

    // A stored trapping info without the structure it is read through.
    tools.PutCopied("TrapInfo", doc.NewDict());
    EXPECT_TRUE(view.HasTrappingInfo());
    EXPECT_FALSE(view.HasReadableTrappingInfo());
    TPDF_TrappingParameters fallback(nullptr);
    fallback.SetTrapWidth(0.5);
    EXPECT_DOUBLE_EQ(TPDF_GetPageTrappingInfo(page, fallback).GetTrapParams().GetTrapWidth(), 0.5);
    std::ostringstream listing;
    view.Dump(listing);
    EXPECT_NE(listing.str().find("Has Traps           : false"), std::string::npos);

    view.SetScreensHaveChange();  // replaces the string
    EXPECT_TRUE(view.GetOrCreateScreenInfoDict().GetBoolean("ScreensHaveChange", false));
    view.SetHasTraps(true);
    EXPECT_TRUE(view.HasTraps());
    EXPECT_TRUE(HasStamp(page));
}

TEST_F(TPDF_PageTrapInfoTest, StampIsAddedRenewedAndRemoved)
{
    const CPDF_Page page = NewPage();
    page.SetBox("CropBox", GRPH_Rect(10, 10, 190, 190));
    page.GetDict().PutCopied("HDAG_Tools", Parse("<< /TrapInfo << /TR /X >> /Other 1 >>"));
    const TPDF_PageTrapInfo view(page);
    view.SetHasTraps(true);
    EXPECT_EQ(g_HookCalls, 1);
    EXPECT_FALSE(page.GetDict().Get("HDAG_Tools").GetImpl()->DictKnown(page.GetDict().Get("HDAG_Tools"), "TrapInfo"));

    GLOB_Object stamp;
    ASSERT_TRUE(page.FindAnnotationByName("VaxoTrap", stamp));
    const CPDF_Annot annot(stamp);
    const GRPH_Rect rect = annot.Get()->GetRect();
    EXPECT_DOUBLE_EQ(rect.x0, 10);
    EXPECT_DOUBLE_EQ(rect.x1, 30.5);
    EXPECT_DOUBLE_EQ(rect.y0, 170);
    EXPECT_DOUBLE_EQ(rect.y1, 190);
    EXPECT_TRUE(stamp.HasSubtype("Stamp"));
    EXPECT_EQ(stamp.GetRequiredString("T"), "vaxo");
    EXPECT_EQ(stamp.GetRequiredString("Contents"), "");
    EXPECT_EQ(stamp.GetRequiredInteger("F"), 8);
    EXPECT_FALSE(annot.Get()->GetPopup().IsOpen());
    const std::string date = stamp.GetRequiredString("M");
    EXPECT_EQ(date.rfind("D:", 0), 0u);
    EXPECT_EQ(AnnotCount(page), 2);  // the stamp and its popup

    stamp.PutText("M", "D:19990101000000Z");
    view.SetHasTraps(true);
    EXPECT_EQ(AnnotCount(page), 2);
    ASSERT_TRUE(page.FindAnnotationByName("VaxoTrap", stamp));
    EXPECT_NE(stamp.GetRequiredString("M"), "D:19990101000000Z");

    view.SetHasTraps(false);
    EXPECT_FALSE(view.HasTraps());
    EXPECT_FALSE(HasStamp(page));
    EXPECT_EQ(AnnotCount(page), 0);
    EXPECT_EQ(g_HookCalls, 3);
}

TEST_F(TPDF_PageTrapInfoTest, StampFollowsTheAllowedFlagAndPdfx)
{
    const struct {
        const char* name;
        const char* set;  // null: no trapping info
        bool allowed;
        bool pdfx;
        bool stamp;
    } cases[] = {
        {"TRAPPARAMS forbids", "TRAPPARAMS", false, false, false},
        {"TRAPPARAMS allows", "TRAPPARAMS", true, false, true},
        {"only JTPPARAMS forbids", "JTPPARAMS", false, false, false},
        {"no trapping info", nullptr, true, false, true},
        {"PDF/X document", nullptr, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPDF_Page page = NewPage();
        const TPDF_PageTrapInfo view(page);
        view.SetHasTraps(true);  // a stamp from before
        ASSERT_TRUE(HasStamp(page));
        if (c.set) {
            TPDF_TrappingInfo info = InfoWithSet(page, c.set, c.allowed);
            if (std::string(c.set) == "JTPPARAMS")
                info.RemoveParameterSet("TRAPPARAMS");
            view.SetTrappingInfo(info);
        }
        if (c.pdfx)
            doc.GetInfoDict().PutText("GTS_PDFXVersion", "PDF/X-1a:2001");
        view.SetHasTraps(true);
        EXPECT_TRUE(view.HasTraps());
        EXPECT_EQ(HasStamp(page), c.stamp);
        EXPECT_EQ(AnnotCount(page), c.stamp ? 2 : 0);
        if (c.pdfx)
            doc.GetInfoDict().GetImpl()->DictRemove(doc.GetInfoDict(), "GTS_PDFXVersion");
    }
}

TEST_F(TPDF_PageTrapInfoTest, SavedToolsPutBackAndClearedKeepOtherEntries)
{
    const CPDF_Page page = NewPage();
    const TPDF_PageTrapInfo view(page);
    view.SetHasTraps(true);
    view.SetTrapInfoDict(Parse("<< /Other 7 >>"));
    EXPECT_FALSE(view.GetTrapInfoDict().GetRequiredBoolean("HasTraps"));
    EXPECT_FALSE(HasStamp(page));
    view.SetTrapInfoDict(Parse("<< /HasTraps true /Other 7 >>"));
    EXPECT_TRUE(HasStamp(page));

    view.SetHasComplexBitmaps(true);
    view.SetScreensHaveChange();
    const int calls = g_HookCalls;
    view.ClearTrapInfo();
    EXPECT_EQ(g_HookCalls, calls + 1);
    const GLOB_Object tools = view.GetTrapInfoDict();
    EXPECT_EQ(tools.GetRequiredInteger("Other"), 7);
    for (const char* key : {"TrapInfo", "HasTraps", "HasComplexBitmaps", "TesselaInfo"})
        EXPECT_FALSE(tools.GetImpl()->DictKnown(tools, key)) << key;
    EXPECT_FALSE(HasStamp(page));

    view.SetHasTraps(true);
    view.SetTrapInfoDict(GLOB_Object());  // no dictionary: cleared
    EXPECT_FALSE(view.HasTraps());
    EXPECT_FALSE(HasStamp(page));
    EXPECT_EQ(view.GetTrapInfoDict().GetRequiredInteger("Other"), 7);
}

TEST_F(TPDF_PageTrapInfoTest, ScreeningState)
{
    const CPDF_Page page = NewPage();
    const TPDF_PageTrapInfo view(page);
    const GLOB_Object halftoneDict =
        Parse("<< /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >>");
    view.SetScreensHaveChange();
    view.SetScreenInfo(TPDF_Halftone(CPDF_Halftone(halftoneDict), "Round 60"), false);
    const GLOB_Object screens = view.GetOrCreateScreenInfoDict();
    EXPECT_TRUE(view.HasScreenInfo());
    EXPECT_FALSE(view.HasObjectScreens());
    EXPECT_TRUE(screens.GetRequiredBoolean("HasCustomScreens"));
    EXPECT_FALSE(screens.GetImpl()->DictKnown(screens, "ScreensHaveChange"));
    const TPDF_Halftone back = view.GetPageScreen();
    EXPECT_EQ(back.GetHalftoneType(), 1);
    EXPECT_EQ(back.GetScreenName(), "Round 60");
    EXPECT_NE(screens.Get("HT").GetImpl(), nullptr);

    view.SetScreenInfo(TPDF_Halftone(), true);
    EXPECT_TRUE(view.HasObjectScreens());
    EXPECT_TRUE(screens.GetRequiredBoolean("HasCustomScreens"));
    EXPECT_FALSE(screens.GetImpl()->DictKnown(screens, "HT"));
    EXPECT_FALSE(screens.GetImpl()->DictKnown(screens, "VAXO_TesselaScreenName"));
    view.SetScreenInfo(TPDF_Halftone(), false);
    EXPECT_FALSE(screens.GetRequiredBoolean("HasCustomScreens"));

    // A name without a halftone, and a halftone without a type.
    screens.PutText("VAXO_TesselaScreenName", "Lonely");
    EXPECT_TRUE(view.GetPageScreen().IsNull());
    EXPECT_EQ(view.GetPageScreen().GetScreenName(), "");
    screens.PutCopied("HT", Parse("<< /Type /Halftone /Frequency 60 >>"));
    EXPECT_TRUE(view.GetPageScreen().IsNull());
    EXPECT_EQ(g_HookCalls, 0);
}

TEST_F(TPDF_PageTrapInfoTest, DumpListsTheState)
{
    const CPDF_Page page = NewPage();
    const TPDF_PageTrapInfo view(page);
    view.SetHasTraps(true);
    std::ostringstream out;
    out << view;
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Trapping Info       : \n", 0), 0u);
    EXPECT_NE(text.find("Has Traps           : true\nHas Complex Bitmaps : false\n"
                        "Has Object Screens  : false\nHas Page Screen     : false\n"),
              std::string::npos);
}

TEST_F(TPDF_PageTrapInfoTest, WorkingTrappingInfoAlwaysHoldsTrapParams)
{
    TPDF_TrappingParameters fallback(nullptr);
    fallback.SetTrapWidth(0.5);

    const CPDF_Page jobOnly = NewPage();
    TPDF_TrappingInfo info = InfoWithSet(jobOnly, "JTPPARAMS", false);
    info.GetParameterSet("JTPPARAMS").SetTrapWidth(0.75);
    info.RemoveParameterSet("TRAPPARAMS");
    TPDF_PageTrapInfo(jobOnly).SetTrappingInfo(info);
    const TPDF_TrappingInfo working = TPDF_GetPageTrappingInfo(jobOnly, fallback);
    ASSERT_TRUE(working.HasTrapParams());
    EXPECT_DOUBLE_EQ(working.GetTrapParams().GetTrapWidth(), 0.75);
    EXPECT_FALSE(TPDF_PageTrapInfo(jobOnly).GetTrappingInfo().HasTrapParams());  // the page is unchanged

    const CPDF_Page both = NewPage();
    TPDF_TrappingInfo bothInfo = InfoWithSet(both, "JTPPARAMS", true);
    TPDF_TrappingParameters own(nullptr);
    own.SetTrapWidth(0.25);
    bothInfo.SetTrapParams(own);
    TPDF_PageTrapInfo(both).SetTrappingInfo(bothInfo);
    EXPECT_DOUBLE_EQ(TPDF_GetPageTrappingInfo(both, fallback).GetTrapParams().GetTrapWidth(), 0.25);

    const CPDF_Page neither = NewPage();
    TPDF_TrappingInfo bare(neither, nullptr);
    bare.RemoveParameterSet("TRAPPARAMS");
    TPDF_PageTrapInfo(neither).SetTrappingInfo(bare);
    EXPECT_DOUBLE_EQ(TPDF_GetPageTrappingInfo(neither, fallback).GetTrapParams().GetTrapWidth(), 0.5);

    const CPDF_Page untrapped = NewPage();
    EXPECT_DOUBLE_EQ(TPDF_GetPageTrappingInfo(untrapped, fallback).GetTrapParams().GetTrapWidth(), 0.5);
    EXPECT_FALSE(TPDF_PageTrapInfo(untrapped).HasTrappingInfo());
}

TEST_F(TPDF_PageTrapInfoTest, DocumentTrappedFollowsItsPageGroups)
{
    const auto trapped = [this] { return doc.GetInfoDict().GetName("Trapped", "?"); };
    TPDF_PageTrapInfo::UpdateDocumentTrapped(doc);
    EXPECT_EQ(trapped(), "True");  // no pages

    const CPDF_Page first = NewPage();
    const CPDF_Page second = NewPage();
    TPDF_PageTrapInfo::UpdateDocumentTrapped(doc);
    EXPECT_EQ(trapped(), "False");
    TPDF_PageTrapInfo(first).SetHasTraps(true);
    TPDF_PageTrapInfo::UpdateDocumentTrapped(doc);
    EXPECT_EQ(trapped(), "Unknown");
    TPDF_PageTrapInfo(second).SetHasTraps(true);
    TPDF_PageTrapInfo::UpdateDocumentTrapped(doc);
    EXPECT_EQ(trapped(), "True");

    // The other trapper's state counts its saved contents.
    TPDF_UpdateDocumentTrapped(doc, false);
    EXPECT_EQ(trapped(), "False");
    first.GetDict().PutCopied("HDAG_Tools", Parse("<< /SaveContents [] >>"));
    TPDF_UpdateDocumentTrapped(doc, false);
    EXPECT_EQ(trapped(), "Unknown");

    // Two plate pages of one source page: a plate group is never trapped.
    const CPDF_Page plateC = NewPage();
    const CPDF_Page plateK = NewPage();
    const GLOB_Object plates = doc.NewArray(2, true);
    plates.GetImpl()->ArrayInsert(plates, 0, plateC.GetDict());
    plates.GetImpl()->ArrayInsert(plates, 1, plateK.GetDict());
    for (const CPDF_Page& plate : {plateC, plateK}) {
        const GLOB_Object info = doc.NewDict(2, false);
        info.PutCopied("Pages", plates);
        info.PutCopied("DeviceColorant", doc.NewName(plate.GetDict() == plateC.GetDict() ? "Cyan" : "Black"));
        plate.GetDict().PutCopied("SeparationInfo", info);
        TPDF_PageTrapInfo(plate).SetHasTraps(true);
    }
    TPDF_PageTrapInfo::UpdateDocumentTrapped(doc);
    EXPECT_EQ(trapped(), "Unknown");
}

// Reads a binary PGM (P5, 8 bits) made by pdftoppm -gray.
bool ReadPgm(const std::string& bytes, int& width, int& height, std::string& pixels)
{
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    if (magic != "P5" || maximum != 255)
        return false;
    in.get();
    pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<int>(pixels.size()) == width * height;
}

TEST_F(TPDF_PageTrapInfoTest, SavedStampPassesQpdfAndRendersInsideItsBox)
{
    if (!VX_HaveTool("qpdf") || !VX_HaveTool("pdftoppm"))
        GTEST_SKIP() << "qpdf or pdftoppm not installed";
    const CPDF_Page page = NewPage();
    page.SetBox("CropBox", GRPH_Rect(10, 10, 190, 190));
    TPDF_PageTrapInfo(page).SetHasTraps(true);
    const VX_TempPath file("tpdf_stamp", ".pdf");
    const VX_TempPath image("tpdf_stamp", "");
    doc.SaveAs(GFIL_FileSpec(file.Path()), 0);

    std::string output;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + file.Path() + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(VX_RunTool("pdftoppm -gray -cropbox -r 72 -singlefile '" + file.Path() + "' '" + image.Path() + "' 2>&1",
                         &output),
              0)
        << output;
    std::string bytes;
    VX_RunTool("cat '" + image.Path() + ".pgm'", &bytes);
    std::remove((image.Path() + ".pgm").c_str());
    int width = 0;
    int height = 0;
    std::string pixels;
    ASSERT_TRUE(ReadPgm(bytes, width, height, pixels));
    ASSERT_EQ(width, 180);
    ASSERT_EQ(height, 180);
    // The stamp covers the top-left 20.5 x 20 points of the crop box; every
    // other pixel stays white.
    int inked = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto value = static_cast<unsigned char>(pixels[static_cast<size_t>(y * width + x)]);
            if (value < 250) {
                EXPECT_TRUE(x <= 21 && y <= 20) << "ink at " << x << "," << y;
                ++inked;
            }
        }
    }
    EXPECT_GT(inked, 100);
}

} // namespace
