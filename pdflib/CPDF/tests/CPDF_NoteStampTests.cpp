// Note stamps on in-memory pages: placement, popup, appearance and replacement.

#include <gtest/gtest.h>

#include "CPDF/annot/CPDF_Annot.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/annot/CPDF_NoteStamp.h"
#include "CPDF/annot/CPDF_PopupAnnot.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

struct StampPage {
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Page page;
    StampPage()
    {
        const GLOB_Object dict = doc.NewDict(0, true);
        dict.PutCopied("Type", doc.NewName("Page"));
        page = CPDF_Page(dict);
        page.SetBox("MediaBox", GRPH_Rect(0, 0, 612, 792));
    }
    GLOB_Object Annots() const { return page.GetDict().Get("Annots"); }
    int32_t Count() const { return Annots().GetImpl()->ArrayLength(Annots()); }
    void Add(const std::string& name, double scale = 1.0)
    {
        const double red[3] = {0, 1, 1};
        CPDF_AddNoteStamp(page, "trapped", true, name, "Trapping", CPDF_NoteIconInfo, 4, red, GRPH_Rect(0, 0, 20.5, 20),
                          CPDF_NoteIconBox, scale);
    }
};

void ExpectRect(const GRPH_Rect& r, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(r.x0, x0, 1e-9);
    EXPECT_NEAR(r.y0, y0, 1e-9);
    EXPECT_NEAR(r.x1, x1, 1e-9);
    EXPECT_NEAR(r.y1, y1, 1e-9);
}

TEST(CPDF_NoteStamp, StampAndPopupEntries)
{
    StampPage t;
    t.page.SetBox("CropBox", GRPH_Rect(10, 10, 602, 782));
    t.Add("n");
    ASSERT_EQ(t.Count(), 2);
    const CPDF_Annot stamp(t.Annots().GetAt(0));
    const CPDF_Annot popup(t.Annots().GetAt(1));
    ASSERT_EQ(stamp.GetType(), CPDF_AnnotStamp);
    ASSERT_EQ(popup.GetType(), CPDF_AnnotPopup);
    const CPDF_AnnotBase& s = *stamp.Get();
    ExpectRect(s.GetRect(), 10, 762, 30.5, 782);
    EXPECT_EQ(s.GetVaxoFlag(), "Stamp");
    EXPECT_EQ(s.GetName(), "n");
    EXPECT_EQ(stamp.GetDict().GetRequiredInteger("F"), 4);
    EXPECT_EQ(stamp.GetDict().GetRequiredString("Contents"), "trapped");
    EXPECT_EQ(stamp.GetDict().GetRequiredString("T"), "Trapping");
    const CPDF_Color color = s.GetColor();
    ASSERT_EQ(color.GetNumComponents(), 3);
    EXPECT_EQ(color.GetComponent(1), 1.0);
    EXPECT_EQ(stamp.GetDict().GetRequiredName("AS"), "N");
    EXPECT_EQ(stamp.GetDict().GetRequiredString("M").rfind("D:", 0), 0u);

    const GLOB_Object form = s.GetAppearance("N").GetObject();
    EXPECT_TRUE(CPDF_IsFormXObject(form));
    ASSERT_EQ(form.GetType(), GLOB_TypeStream);
    const GLOB_Object formDict = form.GetStreamDict();
    EXPECT_TRUE(formDict.HasTypeAndSubtype("XObject", "Form"));
    EXPECT_EQ(formDict.GetRequiredInteger("FormType"), 1);
    EXPECT_EQ(formDict.Get("Matrix").GetImpl()->ArrayLength(formDict.Get("Matrix")), 6);

    const CPDF_PopupAnnot& p = static_cast<const CPDF_PopupAnnot&>(*popup.Get());
    EXPECT_EQ(p.GetName(), "nPopup");
    EXPECT_EQ(p.GetVaxoFlag(), "Popup");
    EXPECT_TRUE(p.IsOpen());
    EXPECT_TRUE(p.GetParent().GetDict() == stamp.GetDict());
    EXPECT_TRUE(s.GetPopup().GetDict() == popup.GetDict());
}

TEST(CPDF_NoteStamp, PopupScaledFromTheVisibleBox)
{
    StampPage t;
    t.Add("n", 0.3);
    ExpectRect(CPDF_AnnotBase(t.Annots().GetAt(1)).GetRect(), 0, 166.32, 183.6, 403.92);
}

TEST(CPDF_NoteStamp, AddingAgainReplacesAndDateUpdates)
{
    StampPage t;
    t.Add("n");
    t.Add("other");
    t.Add("n");
    EXPECT_EQ(t.Count(), 4);
    int stamps = 0;
    for (int32_t i = 0; i < t.Count(); ++i)
        stamps += CPDF_AnnotBase(t.Annots().GetAt(i)).GetName() == "n";
    EXPECT_EQ(stamps, 1);

    CPDF_SetNoteStampDate("n", t.page, "D:20240102030405+00'00'");
    GLOB_Object found;
    for (int32_t i = 0; i < t.Count(); ++i)
        if (CPDF_AnnotBase(t.Annots().GetAt(i)).GetName() == "n")
            found = t.Annots().GetAt(i);
    EXPECT_EQ(found.GetRequiredString("M"), "D:20240102030405+00'00'");
    CPDF_SetNoteStampDate("absent", t.page, "x");

    CPDF_RemoveNoteStamps("n", t.page);
    CPDF_RemoveNoteStamps("other", t.page);
    EXPECT_EQ(t.Count(), 0);
}

}  // namespace
