// Undo mementos: what a snapshot keeps of a page, and that restoring it
// through the display list gives back the page exactly as qpdf reads it
// (contents, resources, trap state, annotations), however often it is
// restored.

#include <gtest/gtest.h>

#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TINF/TINF_TesselaMemento.h"
#include "TINF/TINF_TrapperMemento.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "testsupport/VX_StreamBytes.h"
#include "testsupport/VX_TestPdf.h"

namespace {

class TINF_MementoTest : public TINF_DocumentTest {
protected:
    GLOB_Impl* Impl() const { return Page().GetDict().GetImpl(); }
    bool Same(const GLOB_Object& a, const GLOB_Object& b) const { return Impl()->IsSameObject(a, b); }
};

TEST_F(TINF_MementoTest, EmptyMementosAndPagesWithoutStateAreUnchanged)
{
    EXPECT_TRUE(TINF_TrapperMemento().IsUnchanged());
    EXPECT_EQ(1, TINF_TrapperMemento().GetBitmapMode());
    EXPECT_EQ(30.0, TINF_TrapperMemento().GetComplexBitmapTimeout());
    EXPECT_TRUE(TINF_TesselaMemento().IsUnchanged());

    // No /Contents and no trap state: neither snapshot counts.
    Open(TINF_OnePagePdf("", ""));
    TINF_DisplayList list = MakePlainList();
    EXPECT_TRUE(list.CreateTrapperMemento().IsUnchanged());
    EXPECT_TRUE(list.CreateTesselaMemento().IsUnchanged());
    // Restoring an empty snapshot leaves list and page alone.
    TINF_DisplayList empty;
    empty.RestoreTrapperMemento(TINF_TrapperMemento());
    EXPECT_TRUE(empty.IsNull());
    list.RestoreTrapperMemento(TINF_TrapperMemento());
    EXPECT_TRUE(list.GetDoc().IsSameDoc(doc));
    // A page with state gives a screening snapshot that counts.
    TPDF_PageTrapInfo(Page()).SetScreenInfo(TPDF_Halftone(), true);
    EXPECT_FALSE(list.CreateTesselaMemento().IsUnchanged());
}

// A trap state that refers to itself (an annotation whose pop-up's /Parent
// leads back, a stream with a filter, shared twice) is snapshot without the
// cycle: the default document's copies go when the memento goes.
TEST_F(TINF_MementoTest, CyclicTrapStateIsSnapshotWithoutTheCycle)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /VAXO_Tools << /Annot 5 0 R /Shared [6 0 R 6 0 R] >>",
                         TINF_TwoSquaresPage(),
                         {"<< /Type /Annot /Popup 7 0 R /N 1 >>", VX_PdfStream("/Filter /ASCIIHexDecode", "414243>"),
                          "<< /Subtype /Popup /Parent 5 0 R >>"}));
    const auto* store = dynamic_cast<const GLOB_Memory_Impl*>(GLOB_GetDefaultImpl());
    ASSERT_NE(nullptr, store);
    const size_t live = store->CountLiveBodies();
    {
        TINF_DisplayList list = MakePlainList();
        const TINF_TrapperMemento memento = list.CreateTrapperMemento();
        const GLOB_Object info = memento.GetTrapInfo();
        ASSERT_EQ(GLOB_TypeDict, info.GetType());
        const GLOB_Object annot = info.Get("Annot");
        EXPECT_EQ(1, annot.GetInteger("N", 0));
        EXPECT_EQ(GLOB_TypeNull, annot.Get("Popup").Get("Parent").GetType());
        const GLOB_Object shared = info.Get("Shared");
        ASSERT_EQ(GLOB_TypeStream, shared.GetAt(0).GetType());
        EXPECT_TRUE(shared.GetImpl()->IsSameObject(shared.GetAt(0), shared.GetAt(1)));
        EXPECT_EQ("ABC", VX_ReadWholeStream(shared.GetAt(0).GetStreamData()));  // hex 41 42 43
        EXPECT_GT(store->CountLiveBodies(), live);
    }
    EXPECT_EQ(live, store->CountLiveBodies());
}

TEST_F(TINF_MementoTest, TrapRunIsUndoneExactly)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << /ExtGState << /GS0 5 0 R >> >>", TINF_TwoSquaresPage(),
                         {"<< /Type /ExtGState /OP false >>"}));
    const auto before = Save();
    TINF_DisplayList list(doc, 0, TPDF_ColorantDetails(Page(), nullptr), 2, 12.5);
    const GLOB_Object stream = Page().GetContents();
    const TINF_TrapperMemento memento = list.CreateTrapperMemento();
    ASSERT_FALSE(memento.IsUnchanged());
    EXPECT_TRUE(Same(stream, memento.GetSavedContents()));

    Build(list);
    EXPECT_GT(TrapRun(list), 0);
    EXPECT_FALSE(Same(stream, Page().GetContents()));
    ASSERT_TRUE(TPDF_PageTrapInfo(Page()).HasTraps());
    const auto trapped = Save();

    list.RestoreTrapperMemento(memento);
    EXPECT_TRUE(Same(stream, Page().GetContents()));
    EXPECT_TRUE(TPDF_PageTrapInfo(Page()).GetTrapInfoDict().IsEmpty());
    // The engine is set up anew with the saved settings.
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(2, list.GetBitmapMode());
    EXPECT_EQ(12.5, list.GetComplexBitmapTimeout());
    const auto after = Save();
    if (!before)
        GTEST_SKIP() << "qpdf or python3 missing";
    const std::vector<std::string> views = PageViews({before.get(), trapped.get(), after.get()});
    const auto page = [&](int i) { return views[i].substr(0, views[i].find('\n')); };
    ASSERT_NE(std::string::npos, page(0).find("/Contents"));
    EXPECT_NE(page(0), page(1));
    EXPECT_EQ("/True", views[1].substr(views[1].find('\n') + 1));
    // The page is as it was; the document's trapped entry is recomputed.
    EXPECT_EQ(page(0), page(2));
    EXPECT_EQ("/False", views[2].substr(views[2].find('\n') + 1));
}

TEST_F(TINF_MementoTest, ContentsArrayAndStateAreKeptApartFromLaterChanges)
{
    Open(TINF_OnePagePdf("/Contents [4 0 R 5 0 R] /Resources << /ExtGState << /GS0 6 0 R >> >> "
                         "/VAXO_Tools << /HasTraps false /OtherTool (kept) >>",
                         "1 0 0 0 k 20 20 100 100 re f\n",
                         {VX_PdfStream("", "0 1 0 0 k 80 80 100 100 re f\n"), "<< /Type /ExtGState /OP true >>"}));
    const auto before = Save();
    TINF_DisplayList list = MakeList();
    const TINF_TrapperMemento memento = list.CreateTrapperMemento();
    const GLOB_Object saved = memento.GetSavedContents();
    ASSERT_EQ(GLOB_TypeArray, saved.GetType());
    EXPECT_FALSE(Same(saved, Page().GetContents()));

    // Later changes: a stream appended to the page's array, a resource added
    // to a category, new trap state.
    const GLOB_Object extra = doc.NewStream(GLOB_StreamData("0 0 1 0 k 0 0 10 10 re f\n", GLOB_SourceModeCopy), doc.NewDict(1, false));
    Page().AppendContents(extra);
    Page().GetResources().GetDictionary().Get("ExtGState").PutCopied("GS1", doc.NewDict(1, false));
    TPDF_PageTrapInfo(Page()).SetHasTraps(true);
    EXPECT_EQ(2, Impl()->ArrayLength(saved));
    EXPECT_FALSE(memento.GetSavedResources().Get("ExtGState").KnownPath("GS1"));

    list.RestoreTrapperMemento(memento);
    const GLOB_Object first = Page().GetContents();
    list.RestoreTrapperMemento(memento);
    const GLOB_Object second = Page().GetContents();
    // Every restore gives the page an array of its own with the same streams.
    EXPECT_FALSE(Same(first, second));
    ASSERT_EQ(2, Impl()->ArrayLength(second));
    EXPECT_TRUE(Same(first.GetAt(0), second.GetAt(0)));
    EXPECT_TRUE(Same(first.GetAt(1), second.GetAt(1)));
    EXPECT_EQ("kept", TPDF_PageTrapInfo(Page()).GetTrapInfoDict().GetString("OtherTool", ""));

    const auto after = Save();
    if (!before)
        GTEST_SKIP() << "qpdf or python3 missing";
    const std::vector<std::string> views = PageViews({before.get(), after.get()});
    EXPECT_EQ(views[0].substr(0, views[0].find('\n')), views[1].substr(0, views[1].find('\n')));
}

TEST_F(TINF_MementoTest, PageWithoutResourcesGetsNoneBack)
{
    Open(TINF_OnePagePdf("/Contents 4 0 R", "0 0 10 10 re S\n"));
    TINF_DisplayList list = MakePlainList();
    const TINF_TrapperMemento memento = list.CreateTrapperMemento();
    EXPECT_TRUE(memento.GetSavedResources().IsEmpty());
    Page().SetResources(doc.NewDict(1, false));
    list.RestoreTrapperMemento(memento);
    EXPECT_FALSE(Page().GetDict().KnownPath("Resources"));
}

} // namespace
