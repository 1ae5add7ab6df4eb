// The element handle: kinds, dispatch to processors by name, sharing and
// cloning, casts, and the state every element writes first.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE_TestSupport.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_New.h"

namespace {

// Records the name of the operation each element arrived at.
class RecordingProcessor : public CPDE_ElementProcessorBase {
public:
    std::string* log;
    explicit RecordingProcessor(std::string* l) : log(l) {}
    void ProcessFormXObject(CPDE_Element&) override { *log += "Form "; }
    void ProcessImageXObject(CPDE_Element&) override { *log += "Image "; }
    void ProcessInlineImage(CPDE_Element&) override { *log += "Inline "; }
    void ProcessPath(CPDE_Element&) override { *log += "Path "; }
    void ProcessPSXObject(CPDE_Element&) override { *log += "PS "; }
    void ProcessMarkPoint(CPDE_Element&) override { *log += "MarkPoint "; }
    void ProcessRaw(CPDE_Element&) override { *log += "Raw "; }
    void ProcessShading(CPDE_Element&) override { *log += "Shading "; }
    void ProcessTextObject(CPDE_Element&) override { *log += "TextObject "; }
    void ProcessElement(CPDE_Element&) override { *log += "Element "; }
    CPDE_ElementProcessorBase* Clone() const override { return new RecordingProcessor(*this); }
};

CPDE_Element MarkPoint(const char* tag)
{
    return CPDE_Element::MakeMarkPoint(CPDF_Mark(tag, GLOB_Object(), false), CPDF_GraphicsState(), CPDF_MarkList(),
                                       CPDF_ResourcesDict());
}

CPDE_Element Raw(int32_t code)
{
    return CPDE_Element::MakeRaw(CPDE_RawOperator(code, GLOB_OperandStack()), CPDF_GraphicsState(),
                                 CPDF_MarkList(), CPDF_ResourcesDict());
}

}  // namespace

TEST(CPDE_Element, KindNames)
{
    const struct { int32_t kind; const char* name; } cases[] = {
        {-1, ""}, {0, ""}, {1, "Form XObject"}, {2, "Image XObject"}, {3, "Inline Image"}, {4, "Mark Point"},
        {5, "Path"}, {6, "PostScript XObject"}, {7, "Raw PDF Operator"}, {8, "Shading"}, {9, "Text Object"},
        {10, "Text String"}, {11, ""}, {INT32_MIN, ""}, {INT32_MAX, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(CPDE_Element::KindName(c.kind), c.name) << c.kind;
}

TEST(CPDE_Element, AcceptGoesByOperationNameNotSlotOrder)
{
    const struct { int32_t kind; const char* operation; } cases[] = {
        {0, "Element "}, {1, "Form "}, {2, "Image "}, {3, "Inline "}, {4, "MarkPoint "}, {5, "Path "}, {6, "PS "},
        {7, "Raw "}, {8, "Shading "}, {9, "TextObject "}, {10, "Element "}, {11, "Element "}, {-3, "Element "}};
    for (const auto& c : cases)
    {
        std::string log;
        RecordingProcessor processor(&log);
        CPDE_Element element = CPDE_Element::Adopt(c.kind, nullptr);
        element.Accept(processor);
        EXPECT_EQ(log, c.operation) << c.kind;
    }
    // Elements made with bodies arrive at the same operations.
    std::string log;
    RecordingProcessor processor(&log);
    CPDE_Element path = CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 1, 1), CPDF_GraphicsState(), CPDF_MarkList(),
                                               CPDF_ResourcesDict());
    CPDE_Element mark = MarkPoint("A");
    path.Accept(processor);
    mark.Accept(processor);
    EXPECT_EQ(log, "Path MarkPoint ");
}

TEST(CPDE_Element, CopiesShareTheBodyClonesDoNot)
{
    CPDE_Element a = Raw(38);
    CPDE_Element b = a;
    b.SetMarks(CPDE_Marks({"X"}));
    EXPECT_EQ(a.GetMarks().GetCount(), 1u);
    EXPECT_EQ(a.GetBody(), b.GetBody());

    CPDE_Element c = a.Clone();
    ASSERT_NE(c.GetBody(), nullptr);
    EXPECT_NE(c.GetBody(), a.GetBody());
    EXPECT_EQ(c.GetKind(), CPDE_EK_Raw);
    c.AppendMarks(CPDE_Marks({"Y"}));
    c.PrependMarks(CPDE_Marks({"W"}));
    EXPECT_EQ(a.GetMarks().GetCount(), 1u);
    ASSERT_EQ(c.GetMarks().GetCount(), 3u);
    EXPECT_EQ(c.GetMarks().GetMarkConst(0).GetTag(), "W");
    EXPECT_EQ(c.GetMarks().GetMarkConst(2).GetTag(), "Y");

    const CPDE_Element bodiless = CPDE_Element::Adopt(CPDE_EK_Path, nullptr).Clone();
    EXPECT_EQ(bodiless.GetKind(), CPDE_EK_Path);
    EXPECT_EQ(bodiless.GetBody(), nullptr);
    EXPECT_EQ(CPDE_Element().Clone().GetKind(), CPDE_EK_None);
}

TEST(CPDE_Element, CastsAndTypedCopies)
{
    CPDE_Element path = CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 5, 5), CPDF_GraphicsState(),
                                               CPDF_MarkList(), CPDF_ResourcesDict());
    CPDE_Element mark = MarkPoint("A");
    EXPECT_NE(path.AsPathElement(), nullptr);
    EXPECT_EQ(mark.AsPathElement(), nullptr);
    EXPECT_EQ(path.AsMarkPointElement(), nullptr);
    EXPECT_EQ(CPDE_Element().AsPathElement(), nullptr);
    EXPECT_EQ(static_cast<const CPDE_Element&>(mark).AsMarkPointElement(), mark.GetBody());

    // A typed copy shares the counted parts of the body.
    const CPDE_PathElement copy = path.GetPathElement();
    EXPECT_TRUE(copy.GetGraphicsState().SharesBody(path.GetGraphicsState()));
    EXPECT_EQ(copy.GetPath().GetPoints(), path.AsPathElement()->GetPath().GetPoints());
    EXPECT_EQ(mark.GetMarkPointElement().GetMark().GetTag(), "A");
}

TEST(CPDE_Element, ElementsWithoutExtentHaveTheZeroBoxAndCentre)
{
    CPDF_GraphicsState moved;
    moved.SetCTM(GRPH_Matrix(2, 0, 0, 2, 50, 50));
    CPDE_Element mark = MarkPoint("A");
    mark.SetGraphicsState(moved);
    for (bool flag : {false, true})
    {
        EXPECT_EQ(mark.GetBBox(flag), GRPH_Rect());
        EXPECT_EQ(mark.GetCentre(flag).x, 0.0);
        EXPECT_EQ(mark.GetCentre(flag).y, 0.0);
        EXPECT_EQ(Raw(38).GetBBox(flag), GRPH_Rect());
    }
    CPDE_Element path = CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 10, 4), moved, CPDF_MarkList(),
                                               CPDF_ResourcesDict());
    EXPECT_EQ(path.GetCentre(false).x, 5.0);
    EXPECT_EQ(path.GetCentre(true).y, 54.0);
}

TEST(CPDE_Element, MakeNeverGivesAHandleWithoutBody)
{
    struct FailingAllocator {
        GLIB_RawAllocator previous = GLIB_SetRawAllocator([](std::size_t, bool) -> void* { return nullptr; });
        ~FailingAllocator() { GLIB_SetRawAllocator(previous); }
    };
    CPDF_GraphicsState state;
    CPDF_MarkList marks;
    CPDF_ResourcesDict resources;
    CPDF_Path path = CPDE_Rect(0, 0, 1, 1);
    CPDE_Element element;
    {
        FailingAllocator failing;
        EXPECT_THROW(element = CPDE_Element::MakePath(22, -1, path, state, marks, resources), std::bad_alloc);
    }
    EXPECT_EQ(element.GetKind(), CPDE_EK_None);
}

TEST(CPDE_Element, CommonStateClosesOnlyBeyondTheCommonPrefix)
{
    const struct { std::initializer_list<const char*> element, open; const char* text; } cases[] = {
        {{"A", "B"}, {"A", "C"}, "EMC\n/B BMC\n"},
        {{"A", "B"}, {"A", "B"}, ""},
        {{}, {"A", "C"}, "EMC\nEMC\n"},
        {{"A"}, {}, "/A BMC\n"},
    };
    for (const auto& c : cases)
    {
        CPDE_Output out;
        out.open = CPDE_Marks(c.open);
        CPDE_Element raw = CPDE_Element::MakeRaw(CPDE_RawOperator(), CPDF_GraphicsState(), CPDE_Marks(c.element),
                                                 CPDF_ResourcesDict());
        // The raw element without operator writes only the common state.
        out.written = CPDF_GraphicsStateStack(raw.GetGraphicsState());
        EXPECT_EQ(out.Write(raw), c.text);
        EXPECT_TRUE(out.open == raw.GetMarks());
    }
}

TEST(CPDE_Element, BaseDumpShowsStateAndMarks)
{
    CPDE_Element form = CPDE_Element::MakeFormXObject("Fx", GLOB_Object(), CPDF_GraphicsState(), CPDE_Marks({"Tag"}),
                                                      CPDF_ResourcesDict());
    std::ostringstream out;
    out << *form.GetBody();
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("\n*****CPDE Form XObject Element*****\nXObject Name: Fx\n\n***** Element *****\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("Graphics State"), std::string::npos);
    EXPECT_NE(text.find("Tag"), std::string::npos);
}
