// Trap marks and their "P" entry in both forms, the edits of an element's
// marks, element types and screens, trap property validation, and page
// references with their serial numbers.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/content/CPDF_Mark.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_ElementTypes.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageSerial.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Ids = std::vector<int32_t>;
using Tags = std::vector<std::string>;

GLOB_Doc NewMemoryDoc()
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    return doc;
}

// Elements of a content string over resources given as PDF text.
struct ContentFixture {
    GLOB_Doc doc = NewMemoryDoc();
    GLOB_Object resources = doc.NewDict(0, false);

    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    void Add(const char* category, const char* name, const GLOB_Object& object) const
    {
        GLOB_Impl* impl = resources.GetImpl();
        GLOB_Object dict;
        if (!impl->DictGetIfKnown(resources, category, dict)) {
            dict = doc.NewDict(0, false);
            impl->DictPut(resources, category, dict);
        }
        impl->DictPut(dict, name, object);
    }
    void AddForm(const char* name, const std::string& extraDict) const
    {
        Add("XObject", name,
            doc.NewStream(GLOB_StreamData(std::string("0 0 1 1 re f")),
                          Parse("<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 1 1] /Matrix [1 0 0 1 0 0] " + extraDict + " >>")));
    }
    std::vector<CPDE_Element> Run(const std::string& content) const
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        std::vector<CPDE_Element> out;
        while (parser.Next())
            out.push_back(parser.Current());
        return out;
    }
    // The one element of the content.
    CPDE_Element One(const std::string& content) const
    {
        std::vector<CPDE_Element> elements = Run(content);
        EXPECT_EQ(elements.size(), 1u) << content;
        return elements.empty() ? CPDE_Element() : elements[0];
    }
};

Tags TagsOf(const CPDF_MarkList& marks)
{
    Tags out;
    for (uint32_t i = 0; i < marks.GetCount(); ++i)
        out.push_back(marks.GetMarkConst(i).GetTag());
    return out;
}

// A path element inside BMC sequences of the tags, outermost first.
CPDE_Element Marked(const ContentFixture& fx, const Tags& tags)
{
    std::string content;
    for (const std::string& tag : tags)
        content += "/" + tag + " BMC ";
    content += "0 0 10 10 re f";
    for (size_t i = 0; i < tags.size(); ++i)
        content += " EMC";
    return fx.One(content);
}

TPDF_TintRecord Entry(double tint, int32_t flags, int32_t kind)
{
    return {tint, flags, kind};
}

// The record of the compact form's worked example.
TPDF_TrapMark ExampleRecord()
{
    TPDF_TrapMark mark;
    mark.Set(TPDF_BoundaryID(Ids{3}, Ids{4}), 0, 0.25, 0.25, 1, 0, 4.0, 1, 0, 1, 0,
             {Entry(1.0, 1, 1), Entry(0.0, 0, 0)}, 12);
    return mark;
}

// Every field, the used flags, trap shaping and owner included.
void ExpectSameRecord(const TPDF_TrapMark& a, const TPDF_TrapMark& b)
{
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.m_TrapShaping, b.m_TrapShaping);
    EXPECT_EQ(a.m_OwnerID, b.m_OwnerID);
    ASSERT_EQ(a.m_Colors.size(), b.m_Colors.size());
    for (size_t i = 0; i < a.m_Colors.size(); ++i)
        EXPECT_EQ(a.m_Colors[i].m_Flags, b.m_Colors[i].m_Flags) << i;
}

} // namespace

TEST(TPDF_TrapMarkText, CompactFormBothWays)
{
    const std::string example = "!!12 0.25 0.25 4 .+*+~/1~*0";
    std::string written;
    TPDF_WriteTrapProperties(ExampleRecord(), written);
    EXPECT_EQ(written, example);
    TPDF_TrapMark read;
    read.m_Boundary = TPDF_BoundaryID(Ids{3}, Ids{4});
    ASSERT_TRUE(TPDF_ReadTrapProperties(example, read));
    ExpectSameRecord(read, ExampleRecord());

    // Miter limits out of range are written as 5 unless the join is miter;
    // the codes of values out of range are written as their fall-backs.
    struct WriteCase {
        int32_t join;
        double miter;
        int32_t direction, kind, shaping, entryKind;
        const char* text;
    };
    const WriteCase writes[] = {
        {2, -1.0, 0, 0, 0, 0, "!!0 1 1 5 ,***~.0.5"},
        {0, -1.0, 0, 0, 0, 0, "!!0 1 1 -1 ****~.0.5"},
        {1, 100.00001, 0, 0, 0, 0, "!!0 1 1 100 +***~.0.5"},
        {4, 200.0, 5, 4, 3, -4, "!!0 1 1 5 ,,**~*0.5"},
    };
    for (const WriteCase& c : writes) {
        TPDF_TrapMark mark;
        mark.Set(TPDF_BoundaryID(), c.kind, 1.0, 1.0, c.shaping, c.join, c.miter, 0, 0, c.direction, 0,
                 {Entry(0.5, c.entryKind == -4 ? 0 : 1, c.entryKind)}, 0);
        TPDF_WriteTrapProperties(mark, written);
        EXPECT_EQ(written, c.text);
    }
    // Values within the tolerance beyond their ranges are written as the
    // ranges' ends, so that what was readable stays readable.
    TPDF_TrapMark edge;
    edge.Set(TPDF_BoundaryID(), 0, 15.000015, -0.000015, 0, 0, 0.999985, 0, 0, 0, 0, {Entry(0.5, 1, 0)}, 0);
    ASSERT_TRUE(TPDF_TrapMark::IsValidProperties(0, 15.000015, -0.000015, 0, 0, 0.999985, 0));
    TPDF_WriteTrapProperties(edge, written);
    EXPECT_EQ(written, "!!0 15 0 1 ****~.0.5");
    EXPECT_TRUE(TPDF_ReadTrapProperties(written, edge));

    // Many entries take no fixed buffer.
    TPDF_TrapMark many = ExampleRecord();
    many.m_Colors.assign(500, Entry(0.123456, 1, 3));
    TPDF_WriteTrapProperties(many, written);
    EXPECT_EQ(written.size(), 22u + 500u * 9u - 1u);
    TPDF_TrapMark back;
    ASSERT_TRUE(TPDF_ReadTrapProperties(written, back));
    EXPECT_EQ(back.m_Colors.size(), 500u);
    EXPECT_DOUBLE_EQ(back.m_Colors[499].m_Tint, 0.12346);
}

TEST(TPDF_TrapMarkText, CompactFormReaderCases)
{
    struct Case {
        const char* text;
        bool reads;
        int32_t owner = 0;
        double width = 0;
        int32_t join = 0, direction = 0, kind = 0, shaping = 0;
        size_t entries = 0;
    };
    const Case cases[] = {
        {"!!1 20 0.25 4 .+*+~/1", false},            // width beyond 15
        {"!!1 -1 0.25 4 .+*+~/1", true, 1, -1.0, 0, 1, 0, 1, 1},
        {"!!1 -3 0.25 4 .+*+~/1", false},            // neither range nor a code
        {"!!12 0.25 0.25 4 .+*+", false},            // no entries
        {"!!12 0.25 0.25 4 .+*+~", false},           // nothing after "~"
        {"!!3 1 1 4 *+~.1", true, 3, 1.0, 0, 1, 0, 0, 1},  // no c3, c4
        {"!!3 1 1 4 *+,~.1", true, 3, 1.0, 0, 1, 2, 0, 1}, // c3 only
        {"!!3 1 1 4 -9--~.1", true, 3, 1.0, 2, 2, 0, 0, 1}, // 3 reads as 2 and 0; 15 as 2
        {"!!3 1 1 4 J+**~.1", false},                // 'J' is 42 + 32
        {"!!3 1 1 4 **J*~.1", false},
        {"!!3 1 1 4 ****~J1", false},
        {"!!3 1 1 4 ****~.1~.", false},              // an entry code as the last character
        {"!!3 1 1 4 ****~.1~", true, 3, 1.0, 0, 0, 0, 0, 1},
        {"!!3 1 1 4 ****~.1~~~.2", false},            // "~" is no entry code
        {"!!3 1 1 4 ****~.~.2", true, 3, 1.0, 0, 0, 0, 0, 2},
        {"!!3", false},
        {"!!3 1", false},
        {"!!3 1 1", false},
        {"!!3 1 1 4", false},
        {"!!3 1 1 4 ", false},
        {"!!3 1 1 4 *", false},
        {"!!99999999999 1 1 4 ****~.1", true, 2147483647, 1.0, 0, 0, 0, 0, 1},
        {"!!-99999999999 1 1 4 ****~.1", true, -2147483647 - 1, 1.0, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TPDF_TrapMark mark;
        const bool reads = TPDF_ReadTrapProperties(c.text, mark);
        ASSERT_EQ(reads, c.reads);
        if (!reads)
            continue;
        EXPECT_EQ(mark.m_OwnerID, c.owner);
        EXPECT_EQ(mark.m_Width, c.width);
        EXPECT_EQ(mark.m_LineJoin, c.join);
        EXPECT_EQ(mark.m_Direction, c.direction);
        EXPECT_EQ(mark.m_Kind, c.kind);
        EXPECT_EQ(mark.m_TrapShaping, c.shaping);
        EXPECT_EQ(mark.m_Colors.size(), c.entries);
    }
    // Values stay finite, within the writer's range.
    TPDF_TrapMark mark;
    ASSERT_TRUE(TPDF_ReadTrapProperties("!!0 1 1 4 ****~." + std::string(400, '9') + "~*-" + std::string(400, '9'),
                                        mark));
    EXPECT_EQ(mark.m_Colors[0].m_Tint, 2147483647.0);
    EXPECT_EQ(mark.m_Colors[1].m_Tint, -2147483647.0);
    // An embedded zero ends a number, never the text.
    ASSERT_TRUE(TPDF_ReadTrapProperties(std::string("!!0 1 1 4 ****~.1\0~.2", 21), mark));
    EXPECT_EQ(mark.m_Colors.size(), 2u);
}

TEST(TPDF_TrapMarkText, MarksInBothFormsAndTheirOwners)
{
    const GLOB_Doc doc = NewMemoryDoc();
    const auto dict = [&](const std::string& text) { return doc.ParseObject(text.c_str(), 0); };

    const TPDF_TrapMark example = ExampleRecord();
    const CPDF_Mark built = TPDF_BuildTrapMarkEntry(example, doc);
    EXPECT_EQ(built.GetTag(), "VAXO_t3_4");
    EXPECT_TRUE(built.IsPropertiesInline());
    EXPECT_EQ(built.GetProperties().GetString("P", ""), "!!12 0.25 0.25 4 .+*+~/1~*0");
    ExpectSameRecord(TPDF_ParseTrapMark(built), example);
    EXPECT_EQ(TPDF_GetTrapMarkOwnerID(built), 12);

    // A record without entries is written but reads back as all defaults.
    TPDF_TrapMark bare = example;
    bare.m_Colors.clear();
    ExpectSameRecord(TPDF_ParseTrapMark(TPDF_BuildTrapMarkEntry(bare, doc)), TPDF_TrapMark());

    // Array form of 7 elements: no entries.
    const TPDF_TrapMark seven =
        TPDF_ParseTrapMark(CPDF_Mark("VAXO_t1_2", dict("<< /P [1 1 /M 4 /T /F 1] /O 5 >>"), true));
    EXPECT_EQ(seven.m_Boundary, TPDF_BoundaryID(Ids{1}, Ids{2}));
    EXPECT_EQ(seven.m_Width, 1.0);
    EXPECT_EQ(seven.m_LineJoin, 0);
    EXPECT_EQ(seven.m_MiterLimit, 4.0);
    EXPECT_EQ(seven.m_MiteredCorners, 1);
    EXPECT_EQ(seven.m_ClippedChokes, 0);
    EXPECT_EQ(seven.m_Direction, 0);
    EXPECT_EQ(seven.m_Kind, 0);
    EXPECT_EQ(seven.m_TrapShaping, 0);
    EXPECT_EQ(seven.m_Edited, 0);
    EXPECT_TRUE(seven.m_Colors.empty());
    EXPECT_EQ(seven.m_OwnerID, 5);

    // Eleven elements: one entry, the last element ignored; a real owner.
    const CPDF_Mark eleven("VAXO_t1_2", dict("<< /P [0.5 0.5 /R 2 /F /T 2 0.8 /T /I 9] /O 3.7 >>"), true);
    const TPDF_TrapMark read11 = TPDF_ParseTrapMark(eleven);
    EXPECT_EQ(read11.m_LineJoin, 1);
    EXPECT_EQ(read11.m_ClippedChokes, 1);
    EXPECT_EQ(read11.m_Direction, 1);
    ASSERT_EQ(read11.m_Colors.size(), 1u);
    EXPECT_EQ(read11.m_Colors[0], Entry(0.8, 1, 1));
    EXPECT_EQ(read11.m_OwnerID, 3);
    EXPECT_EQ(TPDF_GetTrapMarkOwnerID(eleven), 3);

    // Directions of the array form, and a join name it does not know.
    const std::pair<const char*, int32_t> directions[] = {{"0.05", 3}, {"1.05", 0}, {"1.95", 1}, {"0.5", 2}, {"2.2", 2}};
    for (const auto& [value, direction] : directions)
        EXPECT_EQ(TPDF_ParseTrapMark(CPDF_Mark("VAXO_t1", dict(std::string("<< /P [1 1 /M 4 /T /F ") + value +
                                                                 "] >>"),
                                               true))
                      .m_Direction,
                  direction)
            << value;
    EXPECT_EQ(TPDF_ParseTrapMark(CPDF_Mark("VAXO_t1", dict("<< /P [1 1 /X 4 /T /F 1 1 /T /N] >>"), true)),
              TPDF_TrapMark());

    // What is no trap mark reads as defaults; the owner asks only for "P".
    const std::pair<CPDF_Mark, int32_t> others[] = {
        {CPDF_Mark("VAXO_tx", dict("<< /P (!!12 0.25 0.25 4 .+*+~/1~*0) >>"), true), 12},
        {CPDF_Mark("VAXO_t1", dict("<< /P (12 0.25 0.25 4 .+*+~/1~*0) >>"), true), 0},
        {CPDF_Mark("VAXO_t1", dict("<< /P 7 >>"), true), 0},
        {CPDF_Mark("VAXO_t1", dict("<< /P [1 1 /M 4 /T /F] /O 9 >>"), true), 9},
        {CPDF_Mark("VAXO_t1", dict("[1 2]"), true), 0},
        {CPDF_Mark("VAXO_t1", GLOB_Object(), false), 0},
        {CPDF_Mark("VAXO_t1", dict("<< /P [1 1 /M 4 /T /F 1] /O 99999999999.5 >>"), true), 2147483647},
    };
    for (const auto& [mark, owner] : others) {
        SCOPED_TRACE(mark.GetTag());
        EXPECT_EQ(TPDF_GetTrapMarkOwnerID(mark), owner);
        if (mark.GetProperties().IsEmpty() || mark.GetProperties().GetType() != GLOB_TypeDict ||
            mark.GetProperties().Get("O").IsEmpty() || owner == 0)
            ExpectSameRecord(TPDF_ParseTrapMark(mark), TPDF_TrapMark());
    }
}

TEST(TPDF_MarkUtils, ElementQueriesAndEdits)
{
    ContentFixture fx;
    const auto describe = [](const CPDE_Element& e) { return TagsOf(e.GetMarks()); };

    // Object tags: the first one is replaced in place, further ones go.
    CPDE_Element element = Marked(fx, {"other", "VAXO_o5", "VAXO_o9"});
    const CPDF_MarkList before = element.GetMarks();
    EXPECT_EQ(TPDF_GetElementObjectID(element), 5);
    EXPECT_TRUE(TPDF_SetElementObjectTag("VAXO_o7", element));
    EXPECT_EQ(describe(element), (Tags{"other", "VAXO_o7"}));
    EXPECT_EQ(TagsOf(before), (Tags{"other", "VAXO_o5", "VAXO_o9"})); // other holders keep theirs
    EXPECT_TRUE(element.GetMarks().GetMarkConst(1).GetProperties().IsEmpty());

    struct EditCase {
        Tags marks;
        bool result;
        Tags after;
    };
    const EditCase objectEdits[] = {
        {{"VAXO_t1_2"}, false, {"VAXO_t1_2"}},
        {{"VAXO_o5", "VAXO_t1_2"}, false, {"VAXO_o5", "VAXO_t1_2"}},
        {{"other"}, true, {"other", "VAXO_o7"}},
        {{"VAXO_t"}, true, {"VAXO_t", "VAXO_o7"}},  // the bare prefix is no trap tag
    };
    for (const EditCase& c : objectEdits) {
        CPDE_Element e = Marked(fx, c.marks);
        EXPECT_EQ(TPDF_SetElementObjectTag("VAXO_o7", e), c.result);
        EXPECT_EQ(describe(e), c.after);
    }

    // Trap marks: object tags go, the first trap tag is replaced.
    TPDF_TrapMark record = ExampleRecord();
    record.m_Boundary = TPDF_BoundaryID(Ids{1}, Ids{2});
    const std::pair<Tags, Tags> trapEdits[] = {
        {{"VAXO_o4", "other"}, {"other", "VAXO_t1_2"}},
        {{"A", "VAXO_t3_4", "VAXO_o2", "VAXO_t5", "B"}, {"A", "VAXO_t1_2", "B"}},
        {{}, {"VAXO_t1_2"}},
    };
    for (const auto& [marks, after] : trapEdits) {
        CPDE_Element e = Marked(fx, marks);
        const CPDF_Mark made = TPDF_MakeTrapMark(record, e);
        EXPECT_EQ(describe(e), after);
        EXPECT_EQ(made.GetProperties().GetDoc().GetImpl(), GLOB_GetDefaultImpl());
        ExpectSameRecord(TPDF_GetElementTrapMark(e), record);
        EXPECT_EQ(TPDF_GetElementTrapOwnerID(e), 12);
        EXPECT_EQ(TPDF_GetElementBoundaryID(e), record.m_Boundary);
    }

    // Removals, and the queries over several marks.
    CPDE_Element mixed = Marked(fx, {"VAXO_t_4", "VAXO_tx", "VAXO_t", "VAXO_oxyz", "VAXO_t3:17_12", "other"});
    EXPECT_EQ(TPDF_GetElementMaxTrapTagID(mixed), 17);
    EXPECT_TRUE(TPDF_HasObjectTag(mixed));
    EXPECT_EQ(TPDF_GetElementObjectID(mixed), 0);
    CPDE_Element copy = mixed.Clone();
    TPDF_RemoveObjectAndTrapTags(copy);
    EXPECT_EQ(describe(copy), (Tags{"VAXO_tx", "VAXO_t", "other"}));
    TPDF_RemoveTrapTags(mixed);
    EXPECT_EQ(describe(mixed), (Tags{"VAXO_oxyz", "other"}));
    const CPDF_MarkList unchanged = mixed.GetMarks();
    TPDF_RemoveTrapTags(mixed);
    EXPECT_EQ(mixed.GetMarks(), unchanged);

    // Traps around one object.
    CPDE_Element single = Marked(fx, {});
    TPDF_TrapMark around = ExampleRecord();
    around.m_Boundary = TPDF_BoundaryID(Ids{}, Ids{8});
    around.m_Kind = 2;
    TPDF_MakeTrapMark(around, single);
    int32_t kind = -1;
    EXPECT_TRUE(TPDF_IsSingleObjectKind2Trap(single));
    EXPECT_EQ(TPDF_GetSingleObjectTrapInfo(single, &kind), 8);
    EXPECT_EQ(kind, 2);
    around.m_Kind = 0;
    TPDF_MakeTrapMark(around, single);
    kind = -1;
    EXPECT_FALSE(TPDF_IsSingleObjectKind2Trap(single));
    EXPECT_EQ(TPDF_GetSingleObjectTrapInfo(single, &kind), 0);
    EXPECT_EQ(kind, -1);

    // Many IDs take no fixed buffer.
    Ids side1;
    for (int32_t id = 1; id <= 300; ++id)
        side1.push_back(id * 1000);
    const TPDF_BoundaryID wide(side1, Ids{7});
    EXPECT_EQ(TPDF_ParseTrapTag(TPDF_MakeTrapTag(wide)), wide);
}

TEST(TPDF_MarkUtils, ScreeningMarks)
{
    ContentFixture fx;
    fx.Add("ExtGState", "GS1",
           fx.Parse("<< /HT << /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >> >>"));
    const std::vector<std::string> colorants = {"Cyan", "Magenta", "Yellow", "Black"};

    CPDE_Element element = fx.One("/VAXO_PageScreened BMC /VAXO_ElementScreened BMC /GS1 gs 0 0 9 9 re f EMC EMC");
    std::string name = "x";
    EXPECT_TRUE(TPDF_IsElementScreened(element, &name));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(TPDF_HasElementScreenedMark(element));
    EXPECT_EQ(TPDF_GetElementScreen(element, colorants, true), TPDF_PageScreenInfo(-1, -1, {}));

    // Without marking, only the element's own screening marks go.
    TPDF_SetElementScreen(element, TPDF_Halftone(), false);
    EXPECT_EQ(TagsOf(element.GetMarks()), (Tags{"VAXO_PageScreened"}));
    EXPECT_TRUE(TPDF_IsElementScreened(element));
    EXPECT_FALSE(TPDF_HasElementScreenedMark(element));
    EXPECT_EQ(TPDF_GetElementScreen(element, colorants, false), TPDF_PageScreenInfo());

    // With marking, one mark names the screen.
    const GLOB_Object halftone =
        fx.Parse("<< /Type /Halftone /HalftoneType 1 /Frequency 80 /Angle 0 /SpotFunction /Round >>");
    TPDF_SetElementScreen(element, TPDF_Halftone(CPDF_Halftone(halftone), "Coarse"), true);
    TPDF_SetElementScreen(element, TPDF_Halftone(CPDF_Halftone(halftone), "Fine"), true);
    EXPECT_EQ(TagsOf(element.GetMarks()), (Tags{"VAXO_PageScreened", "VAXO_ElementScreened"}));
    EXPECT_TRUE(TPDF_IsElementScreened(element, &name));
    EXPECT_EQ(name, "");  // the page mark comes first and names no screen
    const CPDF_Mark& screened = element.GetMarks().GetMarkConst(1);
    EXPECT_TRUE(screened.IsPropertiesInline());
    EXPECT_EQ(screened.GetProperties().GetString("VAXO_TesselaScreenName", ""), "Fine");
    EXPECT_EQ(screened.GetProperties().GetDoc().GetImpl(), GLOB_GetDefaultImpl());
    CPDE_Element alone = fx.One("0 0 9 9 re f");
    TPDF_SetElementScreen(alone, TPDF_Halftone(CPDF_Halftone(halftone), "Fine"), true);
    EXPECT_TRUE(TPDF_IsElementScreened(alone, &name));
    EXPECT_EQ(name, "Fine");
    EXPECT_EQ(element.GetGraphicsState().GetHalftone(), halftone);
    EXPECT_EQ(TPDF_GetElementScreen(element, colorants, true), TPDF_PageScreenInfo(-1, -1, {}));

    // Only marked elements asked for: a halftone without a mark is no screen.
    const CPDE_Element unmarked = fx.One("/GS1 gs 0 0 9 9 re f");
    EXPECT_EQ(TPDF_GetElementScreen(unmarked, colorants, true), TPDF_PageScreenInfo());
    EXPECT_EQ(TPDF_GetElementScreen(unmarked, colorants, false), TPDF_PageScreenInfo(-1, -1, {}));
}

TEST(TPDF_ElementTypes, ClassificationKindsAndCategories)
{
    ContentFixture fx;
    fx.AddForm("Ceps", "/PieceInfo << /VAXO_CepsData true >> /OstravelBypassProxyVersion 1 "
                       "/OstravelBypassProxyName (p)");
    fx.AddForm("Bypass", "/OstravelBypassProxyVersion 1 /OstravelBypassProxyName (p)");
    fx.AddForm("OpiBypass", "/OstravelBypassProxyVersion 1 /OstravelBypassProxyName (p) "
                            "/OstravelBypassProxyOPIFlag true");
    fx.AddForm("Plain", "");
    fx.AddForm("Opi", "/OPI << /2.0 << /Type /OPI /Version 2.0 /F (x.tif) >> >>");
    fx.Add("Font", "F1", fx.Parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    fx.Add("Shading", "Sh", fx.Parse("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function << "
                                      "/FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>"));
    const std::pair<const char*, int32_t> cases[] = {
        {"0 0 9 9 re B", 0},
        {"0 0 9 9 re f*", 0},
        {"0 0 9 9 re S", 1},
        {"0 0 9 9 re n", -1},
        {"0 0 9 9 re W n", -1},
        {"BI /W 1 /H 1 /IM true ID \x80 EI", 4},
        {"BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI", 3},
        {"/Sh sh", 5},
        {"/Ceps Do", 7},
        {"/Bypass Do", 9},
        {"/OpiBypass Do", 10},
        {"/Plain Do", -1},
        {"/P MP", -1},
    };
    for (const auto& [content, type] : cases)
        EXPECT_EQ(TPDF_GetElementType(fx.One(content)), type) << content;
    const CPDE_Element text = fx.One("BT /F1 9 Tf (a) Tj ET");
    EXPECT_EQ(TPDF_GetElementType(text), -1);
    EXPECT_EQ(TPDF_GetElementType(CPDE_TextObjectElement::Iterator(*text.AsTextObjectElement()).Current()), 2);

    EXPECT_TRUE(TPDF_IsCepsForm(fx.One("/Ceps Do")));
    EXPECT_TRUE(TPDF_IsBypassProxyForm(fx.One("/Bypass Do")));
    EXPECT_FALSE(TPDF_IsBypassProxyForm(fx.One("/OpiBypass Do")));
    EXPECT_TRUE(TPDF_IsOPIBypassProxyForm(fx.One("/OpiBypass Do")));
    EXPECT_FALSE(TPDF_IsRasterImageForm(fx.One("/Plain Do")));
    EXPECT_FALSE(TPDF_IsCepsForm(fx.One("0 0 9 9 re B")));
    EXPECT_FALSE(TPDF_IsOPIForm(fx.One("/Plain Do")));
    EXPECT_FALSE(TPDF_IsOPIForm(fx.One("/Opi Do")));  // painted content is no placeholder

    // Kinds and categories, and the FATAL of a type without a category.
    const int32_t kinds[] = {0, 0, 1, 2, 2, 3, 4, 5, 2, 6, 7};
    const int32_t categories[] = {-9, -9, 2, 2, -9, 0, 2, 2, 3, 1, 1};
    for (int32_t type = 0; type <= 10; ++type) {
        EXPECT_EQ(TPDF_GetElementTypeKind(type), kinds[type]) << type;
        if (categories[type] != -9) {
            EXPECT_EQ(TPDF_GetElementTypeCategory(type), categories[type]) << type;
        }
    }
    for (int32_t type : {-1, 11, 12})
        EXPECT_EQ(TPDF_GetElementTypeKind(type), -1);
    for (int32_t type : {0, 1, 4, 11, -1}) {
        VX_LogCapture log;
        EXPECT_THROW(TPDF_GetElementTypeCategory(type), GLIB_FatalException);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_FATAL);
        const std::string expected = "Element type " + std::to_string(type) + " unrecognized.";
        EXPECT_EQ(log.Lines()[0].text, std::wstring(expected.begin(), expected.end()));
    }
}

TEST(TPDF_TrapMark, ValidateNamesEveryFailedProperty)
{
    std::vector<int32_t> codes = {99};
    EXPECT_FALSE(TPDF_TrapMark().Validate(true, &codes));
    EXPECT_EQ(codes, (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 8, 10}));

    TPDF_TrapMark good;
    good.Set(TPDF_BoundaryID(), 0, 0.25, 0.25, 1, 0, 4.0, 1, 0, 1, 0, {Entry(1.0, 1, 0)}, 0);
    EXPECT_TRUE(good.Validate(false, &codes));
    EXPECT_TRUE(codes.empty());

    struct Case {
        const char* what;
        void (*edit)(TPDF_TrapMark&);
        std::vector<int32_t> strict, mixed;
    };
    const Case cases[] = {
        {"width -1", [](TPDF_TrapMark& m) { m.m_Width = -1.0; }, {3}, {3}},
        {"width -2", [](TPDF_TrapMark& m) { m.m_Width = -2.0; }, {3}, {}},
        {"height 15.00001", [](TPDF_TrapMark& m) { m.m_Height = 15.00001; }, {}, {}},
        {"miter 0.5", [](TPDF_TrapMark& m) { m.m_MiterLimit = 0.5; }, {9}, {9}},
        {"miter 0.5 round", [](TPDF_TrapMark& m) { m.m_MiterLimit = 0.5; m.m_LineJoin = 1; }, {}, {}},
        {"miter -2", [](TPDF_TrapMark& m) { m.m_MiterLimit = -2.0; }, {9}, {}},
        {"unused entry", [](TPDF_TrapMark& m) { m.m_Colors = {Entry(1.0, 0, 0)}; }, {0}, {0}},
        {"absent entry", [](TPDF_TrapMark& m) { m.m_Colors = {Entry(1.0, 1, -4)}; }, {0}, {0}},
        {"kind 7 entry", [](TPDF_TrapMark& m) { m.m_Colors = {Entry(1.0, 1, 0), Entry(1.0, 1, 7)}; }, {1}, {1}},
        {"kind -3 entry", [](TPDF_TrapMark& m) { m.m_Colors = {Entry(1.0, 1, -3)}; }, {}, {}},
        {"mixed entry", [](TPDF_TrapMark& m) { m.m_Colors = {Entry(1.0, 1, -2)}; }, {1}, {}},
        {"mixed codes", [](TPDF_TrapMark& m) {
             m.m_Kind = 5; m.m_TrapShaping = 4; m.m_LineJoin = 5; m.m_MiteredCorners = 2;
             m.m_ClippedChokes = 2; m.m_Direction = 6; }, {2, 5, 6, 7, 8, 10}, {}},
        {"not set choices", [](TPDF_TrapMark& m) {
             m.m_Kind = -1; m.m_TrapShaping = -1; m.m_LineJoin = -1; m.m_Direction = -1; }, {}, {}},
        {"flags -1", [](TPDF_TrapMark& m) { m.m_MiteredCorners = -1; m.m_ClippedChokes = 3; }, {7, 8}, {7, 8}},
    };
    for (const Case& c : cases) {
        TPDF_TrapMark mark = good;
        c.edit(mark);
        EXPECT_EQ(mark.Validate(false, &codes), c.strict.empty()) << c.what;
        EXPECT_EQ(codes, c.strict) << c.what;
        EXPECT_EQ(mark.Validate(true, &codes), c.mixed.empty()) << c.what;
        EXPECT_EQ(codes, c.mixed) << c.what;
    }
}

TEST(TPDF_PageReference, SerialsValidityAndOptions)
{
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Create();
    for (uint32_t i = 0; i < 3; ++i)
        doc.NewPage(i, GRPH_Rect(0, 0, 100, 100));

    const TPDF_PageReference empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetSerial(), 0);
    EXPECT_TRUE(empty.GetPageObject().GetDict().IsEmpty());
    EXPECT_FALSE(TPDF_DisplayPageReference().IsValid());

    TPDF_ResetSerialCounter();
    const TPDF_PageReference first(doc, 2);
    const TPDF_PageReference copy = first;
    const TPDF_PageReference beyond(doc, 3);
    const TPDF_PageReference negative(doc, -2);
    EXPECT_EQ(first.GetSerial(), 1);
    EXPECT_EQ(copy.GetSerial(), 1);
    EXPECT_EQ(beyond.GetSerial(), 2);
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(beyond.IsValid());
    EXPECT_FALSE(negative.IsValid());
    EXPECT_EQ(first.GetPageObject().GetDict(), doc.GetPage(2).GetDict());
    EXPECT_TRUE(beyond.GetPageObject().GetDict().IsEmpty());

    TPDF_DisplayOptions options;
    options.Set(TPDF_DisplayOptions::TrapsHidden);
    const TPDF_DisplayPageReference display(doc, 0, options, first);
    EXPECT_EQ(display.GetSerial(), 4);
    EXPECT_EQ(display.GetSource().GetSerial(), 1);
    EXPECT_TRUE(display.IsValid());
    const TPDF_DisplayPageReference displayBeyond(doc, 3, options, first);
    EXPECT_FALSE(displayBeyond.IsValid()); // its own page counts, never the source's
    EXPECT_EQ(TPDF_PageReference(doc, 0).GetSerial(), 6);

    std::ostringstream dump;
    options.Dump(dump);
    EXPECT_EQ(dump.str(), "Transparent Objects Hidden: false\nTraps Hidden: true\n"
                          "Overprinted Objects Highlighted: false\nTraps Highlighted: false\n");
    EXPECT_FALSE(TPDF_DisplayOptions().Test(3));
    EXPECT_THROW(options.Set(4), std::out_of_range);
    options.Flip(3);
    options.Reset(1);
    EXPECT_TRUE(options.Test(3));
    EXPECT_FALSE(options.Test(1));
    EXPECT_NE(options, display.GetOptions());

    doc.Close();
    EXPECT_FALSE(first.IsValid());
}

TEST(TPDF_SeparatedPage, PlatesNamesAndSerials)
{
    COSF_TestHost host;
    CPDF_Doc composite = CPDF_NewPDFLDoc();
    composite.Create();
    composite.NewPage(0, GRPH_Rect(0, 0, 100, 100));
    CPDF_Doc plates = CPDF_NewPDFLDoc();
    plates.Create();
    for (uint32_t i = 0; i < 5; ++i)
        plates.NewPage(i, GRPH_Rect(0, 0, 100, 100));

    const TPDF_SeparatedPage empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetPlateCount(), 0u);
    EXPECT_TRUE(empty.GetColorantNames().empty());
    EXPECT_FALSE(empty.GetJob().SharesBodyWith(TPDF_SeparatedPage().GetJob()));

    CSEP_SepJobContext job;
    job.Init(plates, {"Cyan", "Spot Orange", "All"});
    const double cyan[] = {1, 0, 0, 0};
    const double orange[] = {0, 0.5, 1, 0};
    std::vector<CPDF_Color> colors;
    for (const double* c : {cyan, cyan + 0, cyan, cyan, orange})
        colors.emplace_back(c, 4);

    TPDF_ResetSerialCounter();
    const TPDF_PageReference source(composite, 0);
    const TPDF_SeparatedPage separated(job, colors, source);
    const TPDF_PageReference between(composite, 0);
    const TPDF_SeparatedPage second(job, colors);
    const TPDF_SeparatedPage copy = separated;
    EXPECT_EQ(source.GetSerial(), 1);
    EXPECT_EQ(separated.GetSerial(), 2);
    EXPECT_EQ(between.GetSerial(), 3);
    EXPECT_EQ(second.GetSerial(), 4);
    EXPECT_EQ(copy.GetSerial(), 2);
    EXPECT_TRUE(copy.GetJob().SharesBodyWith(job));
    EXPECT_EQ(separated.GetSource().GetSerial(), 1);
    EXPECT_EQ(second.GetSource().GetSerial(), 0);
    EXPECT_TRUE(separated.IsValid());

    EXPECT_EQ(separated.GetPlateCount(), 5u);
    EXPECT_EQ(separated.GetColorantNames(),
              (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black", "Spot Orange"}));
    EXPECT_EQ(separated.GetColorantName(4), "Spot Orange");
    EXPECT_EQ(separated.GetColorantIndex("Spot Orange"), 4);
    EXPECT_EQ(separated.GetColorantIndex("Magenta"), 1);
    for (const char* name : {"spot orange", "Spot", "All", ""}) {
        try {
            separated.GetColorantIndex(name);
            ADD_FAILURE() << name;
        } catch (const TPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1200001);
            const std::string expected = std::string("Invalid colorant: ") + name;
            EXPECT_EQ(e.GetMessage(), std::wstring(expected.begin(), expected.end()));
        }
    }
    EXPECT_EQ(separated.GetPlateColor(4), colors[4]);
    EXPECT_EQ(separated.GetPlatePage(3).GetDict(), plates.GetPage(3).GetDict());
    EXPECT_EQ(separated.GetTargetDoc().GetPageCount(), 5u);
    plates.Close();
    composite.Close();
}
