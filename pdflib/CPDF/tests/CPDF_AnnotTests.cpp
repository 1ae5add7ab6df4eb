// Annotation classes, the type handle and border styles over in-memory documents.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "CPDF/annot/CPDF_Annot.h"
#include "CPDF/annot/CPDF_Border.h"
#include "CPDF/annot/CPDF_CircleAnnot.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/annot/CPDF_HighlightAnnot.h"
#include "CPDF/annot/CPDF_LineAnnot.h"
#include "CPDF/document/CPDF_PageAnnotations.h"
#include "CPDF/annot/CPDF_PopupAnnot.h"
#include "CPDF/annot/CPDF_StampAnnot.h"
#include "CPDF/annot/CPDF_TextAnnot.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

class CPDF_AnnotTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GRPH_Rect rect{1, 2, 30, 40};

    // A dictionary with "Type" "Annot", a four-number "Rect" and the subtype.
    GLOB_Object AnnotDict(const std::string& subtype)
    {
        CPDF_AnnotBase base(doc, rect, nullptr);
        if (!subtype.empty())
            base.GetDict().PutCopied("Subtype", doc.NewName(subtype));
        return base.GetDict();
    }

    int32_t Length(const GLOB_Object& array) { return array.GetImpl()->ArrayLength(array); }
};

template <class E>
std::string MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const E& e) {
        EXPECT_EQ(e.GetCode(), 1128005);
        return e.GetNarrowMessage();
    }
    return "no exception";
}

TEST_F(CPDF_AnnotTest, CreatingWritesTypeRectFlagAndSubtype)
{
    CPDF_StampAnnot stamp(doc, GRPH_Rect(30, 40, 1, 2), "Stamp");
    const GLOB_Object dict = stamp.GetDict();
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(dict));
    EXPECT_TRUE(dict.HasTypeAndSubtype("Annot", "Stamp"));
    EXPECT_EQ(stamp.GetVaxoFlag(), "Stamp");
    EXPECT_TRUE(stamp.HasVaxoFlag());
    const GRPH_Rect r = stamp.GetRect();  // stored unchanged, not normalised
    EXPECT_EQ(r.x0, 30);
    EXPECT_EQ(r.y1, 2);
    EXPECT_EQ(dict.Get("Rect").GetAt(0).GetType(), GLOB_TypeReal);
    EXPECT_TRUE(CPDF_IsStampAnnot(dict));

    CPDF_TextAnnot unflagged(doc, rect, nullptr);
    EXPECT_FALSE(unflagged.HasVaxoFlag());
    EXPECT_EQ(unflagged.GetVaxoFlag(), "");
    EXPECT_EQ(CPDF_AnnotBase(doc.NewDict()).GetRect().x1, 0);
}

TEST_F(CPDF_AnnotTest, SettersWriteTheirEntries)
{
    CPDF_TextAnnot note(doc, rect, nullptr);
    note.SetContents("hello");
    note.SetName("n1");
    note.SetModDate("D:20240101");
    note.SetTitle("t");
    note.SetFlags(4);
    note.SetAppearanceState("On");
    note.SetHighlightMode("P");
    const double rgb[3] = {0, 1, 0.5};
    note.SetColor(CPDF_Color(rgb, 3));
    const GLOB_Object d = note.GetDict();
    EXPECT_EQ(d.GetRequiredString("Contents"), "hello");
    EXPECT_EQ(note.GetName(), "n1");
    EXPECT_EQ(d.GetRequiredString("M"), "D:20240101");
    EXPECT_EQ(d.GetRequiredString("T"), "t");
    EXPECT_EQ(d.GetRequiredInteger("F"), 4);
    EXPECT_EQ(d.GetRequiredName("AS"), "On");
    EXPECT_EQ(d.GetRequiredName("H"), "P");
    EXPECT_TRUE(note.GetColor() == CPDF_Color(rgb, 3));
    EXPECT_THROW(CPDF_TextAnnot(doc, rect, nullptr).GetColor(), GLIB_Exception);
    note.SetColor(CPDF_Color());
    EXPECT_EQ(Length(d.Get("C")), 0);
}

TEST_F(CPDF_AnnotTest, AppearanceWithStateReplacesAStreamCategoryByADictionary)
{
    CPDF_StampAnnot stamp(doc, rect, nullptr);
    const GLOB_Object form1 = doc.NewDict(0, true);
    const GLOB_Object form2 = doc.NewDict(0, true);
    stamp.SetAppearance("N", CPDF_FormXObject(form1));
    EXPECT_TRUE(stamp.GetAppearance("N").GetObject() == form1);
    const std::string state = "On";
    stamp.SetAppearance("N", CPDF_FormXObject(form2), &state);
    EXPECT_EQ(stamp.GetDict().Get("AP").Get("N").GetType(), GLOB_TypeDict);
    EXPECT_TRUE(stamp.GetAppearance("N", &state).GetObject() == form2);
}

TEST_F(CPDF_AnnotTest, AnnotationTypeTable)
{
    struct Row {
        const char* subtype;
        bool result;
        int32_t type;
    };
    const Row rows[] = {
        {"Text", true, 0},  {"Square", true, 1},      {"Popup", true, 3},      {"Circle", true, 5},
        {"Stamp", true, 6}, {"Widget", true, 7},      {"Link", true, 8},       {"Ink", true, 14},
        {"TrapNet", true, 17}, {"PrinterMark", true, 16}, {"Polygon", false, -1},
        {"Line", false, 4},  // a line needs its four-element "L"
    };
    for (const Row& row : rows) {
        int32_t type = -1;
        EXPECT_EQ(CPDF_GetAnnotationType(AnnotDict(row.subtype), type), row.result) << row.subtype;
        EXPECT_EQ(type, row.type) << row.subtype;
    }
    // A "Highlight" whose "QuadPoints" has 12 numbers: the type is written, the result false.
    GLOB_Object highlight = AnnotDict("Highlight");
    GLOB_Object quads = doc.NewArray();
    for (int i = 0; i < 12; ++i)
        quads.GetImpl()->ArrayPut(quads, i, doc.NewInteger(i));
    highlight.PutCopied("QuadPoints", quads);
    int32_t type = -1;
    EXPECT_FALSE(CPDF_GetAnnotationType(highlight, type));
    EXPECT_EQ(type, 2);

    // Without "Type" a dictionary is not an annotation here.
    GLOB_Object untyped = AnnotDict("Text");
    untyped.GetImpl()->DictRemove(untyped, "Type");
    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { CPDF_Annot a(untyped); }), "Invalid annotation");
}

TEST_F(CPDF_AnnotTest, HandleMakesTheClassOfItsTypeAndCopiesIndependently)
{
    CPDF_StampAnnot stamp(doc, rect, nullptr);
    auto copy = std::make_unique<CPDF_Annot>(stamp);
    CPDF_Annot second(*copy);
    EXPECT_EQ(second.GetType(), CPDF_AnnotStamp);
    EXPECT_NE(dynamic_cast<CPDF_StampAnnot*>(second.Get()), nullptr);
    EXPECT_NE(second.Get(), copy->Get());
    copy.reset();
    EXPECT_TRUE(second.GetDict() == stamp.GetDict());

    CPDF_Annot link(AnnotDict("Link"));
    EXPECT_EQ(typeid(*link.Get()), typeid(CPDF_AnnotBase));
    second = second;
    EXPECT_EQ(second.GetType(), CPDF_AnnotStamp);
    second = CPDF_Annot();
    EXPECT_EQ(second.GetType(), CPDF_AnnotNone);
    EXPECT_EQ(second.Get(), nullptr);

    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { second.Attach(-1, stamp.GetDict()); }), "Invalid annotation type");
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(CPDF_AnnotTest, PageAddFindAndRemoveByName)
{
    const GLOB_Object page = doc.NewDict(0, true);
    GLOB_Object found;
    EXPECT_FALSE(CPDF_FindAnnotationByName(page, "a", found));

    CPDF_TextAnnot first(doc, rect, nullptr), second(doc, rect, nullptr);
    first.SetName("a");
    second.SetName("a");
    first.SetContents("first");
    CPDF_AddAnnotation(page, first);
    CPDF_AddAnnotation(page, second);
    const GLOB_Object annots = page.Get("Annots");
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(annots));
    ASSERT_EQ(Length(annots), 2);

    ASSERT_TRUE(CPDF_FindAnnotationByName(page, "a", found));
    EXPECT_TRUE(found == first.GetDict());
    CPDF_RemoveAnnotationByName(page, "a");
    ASSERT_EQ(Length(annots), 1);
    EXPECT_TRUE(annots.GetAt(0) == second.GetDict());

    // An unrecognised annotation before the match stops the search.
    GLOB_Object polygon = AnnotDict("Polygon");
    annots.GetImpl()->ArrayInsert(annots, 0, polygon);
    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { CPDF_FindAnnotationByName(page, "a", found); }),
              "Invalid annotation");
}

TEST_F(CPDF_AnnotTest, AnnotationFromAnotherDocumentIsCopiedIn)
{
    GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object page = doc.NewDict(0, true);
    CPDF_TextAnnot foreign(other, rect, "x");
    CPDF_AddAnnotation(page, foreign);
    const GLOB_Object added = page.Get("Annots").GetAt(0);
    EXPECT_EQ(added.GetImpl(), doc.GetImpl());
    EXPECT_EQ(CPDF_AnnotBase(added).GetVaxoFlag(), "x");
}

TEST_F(CPDF_AnnotTest, LineAndHighlight)
{
    CPDF_LineAnnot line(doc, rect, 0, 0, 100, 50, nullptr);
    const GLOB_Object l = line.GetDict().Get("L");
    ASSERT_EQ(Length(l), 4);
    EXPECT_EQ(l.GetImpl()->RealValue(l.GetAt(2)), 100);
    EXPECT_TRUE(CPDF_IsLineAnnot(line.GetDict()));

    const double eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CPDF_HighlightAnnot highlight(doc, rect, eight, 8, nullptr);
    EXPECT_EQ(highlight.GetQuadPointCount(), 8);
    double twentyFour[24] = {};
    highlight.AppendQuadPoints(twentyFour, 16);
    EXPECT_EQ(highlight.GetQuadPointCount(), 24);
    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { highlight.AppendQuadPoints(eight, 4); }),
              "Attempting to set up invalid annotation");
    EXPECT_EQ(highlight.GetQuadPointCount(), 24);
    double out[24];
    highlight.GetQuadPoints(out);
    EXPECT_EQ(out[7], 8);
    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { CPDF_HighlightAnnot bad(doc, rect, eight, 7, nullptr); }),
              "Invalid number of QuadPoints");
    CPDF_HighlightAnnot empty(doc, rect, nullptr, 0, nullptr);
    EXPECT_TRUE(CPDF_IsHighlightAnnot(empty.GetDict()));
}

TEST_F(CPDF_AnnotTest, PopupOpenFlagAndParent)
{
    CPDF_StampAnnot stamp(doc, rect, nullptr);
    CPDF_PopupAnnot popup(doc, rect, "Popup");
    EXPECT_FALSE(popup.IsOpen());
    popup.SetOpen(true);
    EXPECT_TRUE(popup.IsOpen());
    popup.GetDict().PutInteger("Open", 1);
    EXPECT_FALSE(popup.IsOpen());
    popup.RemoveOpen();
    EXPECT_FALSE(popup.GetDict().GetImpl()->DictKnown(popup.GetDict(), "Open"));
    popup.SetParent(stamp);
    stamp.SetPopup(popup);
    EXPECT_TRUE(popup.GetParent().GetDict() == stamp.GetDict());
    EXPECT_TRUE(stamp.GetPopup().GetDict() == popup.GetDict());
}

TEST_F(CPDF_AnnotTest, BorderStyleValidity)
{
    CPDF_Border border(doc);
    EXPECT_FALSE(CPDF_IsBorderStyleDict(border.GetDict()));
    border.SetStyle(CPDF_BorderSolid);
    EXPECT_TRUE(CPDF_IsBorderStyleDict(border.GetDict()));
    border.SetStyle(CPDF_BorderDashed);
    EXPECT_FALSE(CPDF_IsBorderStyleDict(border.GetDict()));
    border.SetDash(doc.NewArray());
    EXPECT_TRUE(CPDF_IsBorderStyleDict(border.GetDict()));
    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { border.SetStyle(5); }), "Invalid border subtype");
    EXPECT_EQ(border.GetStyle().GetNameValue(), "D");

    border.SetWidth(2);
    EXPECT_EQ(border.GetWidth(), 2.0);
    border.SetWidth(0.5);
    EXPECT_EQ(border.GetWidth(), 0.5);

    CPDF_CircleAnnot circle(doc, rect, nullptr);
    EXPECT_EQ(MessageOf<CPDF_Exception>([&] { circle.GetBorderStyle(); }), "Invalid border object");
    circle.SetBorderStyle(border);
    EXPECT_TRUE(circle.GetBorderStyle().GetDict() == border.GetDict());

    GLOB_Object untyped = doc.NewDict();
    untyped.PutCopied("S", doc.NewName("S"));
    EXPECT_FALSE(CPDF_IsBorderStyleDict(untyped));
}

}  // namespace
