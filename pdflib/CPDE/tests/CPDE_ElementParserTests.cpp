// The element parser: which operators make which elements, the shared marks,
// the warnings, the processors and form flattening.

#include <gtest/gtest.h>

#include "CPDE/CPDE_AppendElement.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE_ElementParserTestSupport.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
    const char* content;
    Strings elements;
    Strings log;  // "LEVEL: text" of the parser's own lines
};

Strings LevelTexts(const VX_LogCapture& log)
{
    Strings out;
    for (const VX_LogLine& line : log.Lines())
        if (line.file == "CPDE_ElementParser")
            out.push_back(std::string(GLIB_LogLevelName(line.level)) + ": " + std::string(line.text.begin(), line.text.end()));
    return out;
}

}  // namespace

TEST(CPDE_ElementParser, OperatorsToElements)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    fx.Add("XObject", "X0", fx.Stream("", "<< /Type /XObject /Subtype /Foo >>"));
    fx.Add("XObject", "Fm", fx.Form("0 0 m 1 1 l S"));
    fx.Add("Properties", "P1", fx.Parse("<< /Name (p) >>"));
    const std::string ignoringMismatch = "WARNING: Ignoring mismatched BDC/BMC and EMC operator.";
    const Case cases[] = {
        {"", {}, {}},
        {"f", {}, {}},
        {"0 0 m 10 10 l S", {"path S -1"}, {}},
        {"0 0 10 10 re W n 0 0 m 1 1 l S", {"path n W", "path S -1"}, {}},
        {"0 0 10 10 re W* f", {"path f W*"}, {}},
        {"0 0 m 1 1 l h B* 0 0 m 1 1 l F", {"path B* -1", "path f -1"}, {}},
        {"BT ET", {}, {}},
        {"BT /F1 12 Tf (a) Tj [(b) 2 (c)] TJ ET", {"text 2"}, {}},
        {"/A BMC BT /F1 12 Tf (a) Tj EMC ET 0 0 m 1 1 l S",
         {"text 1 {A}", "path S -1 {A}"},
         {"WARNING: Incorrect nesting of BDC/BMC and EMC operators  between BT and ET text operators  - ignoring "
          "premature termination of mark."}},
        {"BT /A BMC /F1 12 Tf (a) Tj ET 0 0 m 1 1 l S",
         {"text 1", "path S -1"},
         {"WARNING: Incorrect nesting of BDC/BMC and EMC operators  between BT and ET text operators - "
          "terminating nested marks."}},
        {"EMC", {}, {ignoringMismatch}},
        {"/A BMC /B <</K 1>> BDC 0 0 m 1 1 l S EMC 0 0 m 1 1 l S EMC EMC",
         {"path S -1 {A,B}", "path S -1 {A}"},
         {ignoringMismatch}},
        {"/A /P1 BDC /T MP /T /P1 DP /U <</K 2>> DP EMC", {"point T {A}", "point T {A}", "point U {A}"}, {}},
        {"1 BMC 1 2 BDC 1 MP 1 2 DP",
         {"point ", "point "},
         {"WARNING: BMC operator requires name operand.",
          "WARNING: BDC operator requires either name and dict operands, or two name operands.",
          "WARNING: MP operator requires name operand.",
          "WARNING: DP operator requires either name and dict operands, or two name operands."}},
        {"/X0 Do", {"raw Do"}, {"INFO: XObject X0 is not image and not form - processed as raw element."}},
        {"/Missing Do", {"raw Do"}, {"INFO: XObject Missing is not image and not form - processed as raw element."}},
        {"/Fm Do", {"form Fm"}, {}},
        {"BX /Z MP EX", {"raw BX", "point Z", "raw EX"}, {}},
        {"0 0 d0 0 0 0 0 1 1 d1", {"raw d0", "raw d1"}, {}},
        {"BT /F1 12 Tf /Z MP (a) Tj ET", {"text 2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        VX_LogCapture log;
        EXPECT_EQ(CPDE_DescribeAll(fx.Run(c.content)), c.elements);
        EXPECT_EQ(LevelTexts(log), c.log);
    }
}

TEST(CPDE_ElementParser, MarksAreSharedAndTrimmedInsideTextObjects)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    {
        CPDE_ElementParser parser(GLOB_StreamData(std::string("/O BMC BT /A BMC /F1 12 Tf (a) Tj ET")),
                                  fx.resources, CPDE_ElementParser::BuildAll);
        VX_LogCapture log;
        const std::vector<CPDE_Element> out = fx.Run(parser);
        ASSERT_EQ(CPDE_DescribeAll(out), Strings{"text 1 {O}"});
        // The string counts its marks from inside the text object.
        EXPECT_EQ(CPDE_Describe(out[0].AsTextObjectElement()->GetSubElements()[0]), "string {A}");
        EXPECT_EQ(parser.GetMarks().GetCount(), 1u);
    }
    {
        CPDE_ElementParser parser(GLOB_StreamData(std::string("/A BMC BT /F1 12 Tf (a) Tj EMC ET")), fx.resources,
                                  CPDE_ElementParser::BuildAll);
        VX_LogCapture log;
        fx.Run(parser);
        EXPECT_EQ(parser.GetMarks().GetCount(), 1u);
    }
}

TEST(CPDE_ElementParser, TextOutsideTextObjectIsTheContentParsersError)
{
    // The content parser refuses ET and text-showing operators outside BT/ET
    // before the element parser sees them: the error passes through Next.
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    for (const char* content : {"BT ET ET", "(a) Tj"}) {
        SCOPED_TRACE(content);
        CPDE_ElementParser parser(GLOB_StreamData(std::string(content)), fx.resources, CPDE_ElementParser::BuildAll);
        EXPECT_THROW(fx.Run(parser), GLIB_Exception);
        EXPECT_TRUE(parser.IsAtEnd());
    }
}

namespace {

// Counts the end notices; drops paths; with hold set keeps every other
// element until the end of the content.
class TestProcessor : public CPDE_ElementProcessorBase {
public:
    explicit TestProcessor(bool hold, int* ends) : m_Hold(hold), m_Ends(ends) {}
    void ProcessPath(CPDE_Element&) override {}
    void ProcessElement(CPDE_Element& element) override
    {
        if (m_Hold)
            m_Held.push_back(element);
        else
            PassToNext(element);
    }
    void EndOfContent() override
    {
        ++*m_Ends;
        std::vector<CPDE_Element> held;
        held.swap(m_Held);
        for (CPDE_Element& e : held)
            PassToNext(e);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new TestProcessor(m_Hold, m_Ends); }

private:
    bool m_Hold;
    int* m_Ends;
    std::vector<CPDE_Element> m_Held;
};

}  // namespace

TEST(CPDE_ElementParser, ProcessorsAndTheEndOfContent)
{
    CPDE_ParserFixture fx;
    const std::string content = "/A MP 0 0 m 1 1 l S /B MP";
    {
        int ends = 0;
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        EXPECT_EQ(parser.AddProcessor(TestProcessor(false, &ends)), 0);
        EXPECT_EQ(parser.AddProcessor(TestProcessor(false, &ends)), 1);
        EXPECT_EQ(parser.GetProcessors().Count(), 3);
        EXPECT_EQ(CPDE_DescribeAll(fx.Run(parser)), (Strings{"point A", "point B"}));
        EXPECT_EQ(ends, 2);
        EXPECT_FALSE(parser.Next());
        EXPECT_EQ(ends, 2);
        parser.RemoveProcessors();
        EXPECT_EQ(parser.GetProcessors().Count(), 1);
    }
    {
        // Held elements come out of the end notice; the notice is repeated
        // until it yields nothing.
        int ends = 0;
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TestProcessor(true, &ends));
        EXPECT_EQ(CPDE_DescribeAll(fx.Run(parser)), (Strings{"point A", "point B"}));
        EXPECT_EQ(ends, 2);
        EXPECT_TRUE(parser.ParseAll());
    }
    {
        int ends = 0;
        CPDE_ElementParser parser(GLOB_StreamData(std::string()), fx.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TestProcessor(false, &ends));
        EXPECT_FALSE(parser.Next());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(parser.GetLevelCount(), 0u);
        EXPECT_FALSE(parser.Next());
        EXPECT_FALSE(parser.IsAtEnd());
        EXPECT_EQ(ends, 1);
    }
}

namespace {

// Describes every element as it passes (with its path's points and fill
// colour) and keeps none.
class Describer : public CPDE_ElementProcessorBase {
public:
    explicit Describer(std::vector<std::string>* out) : m_Out(out) {}
    void ProcessElement(CPDE_Element& element) override
    {
        std::string text = CPDE_Describe(element);
        if (const CPDE_PathElement* p = element.AsPathElement()) {
            for (int i = 0; i < p->GetPath().GetPointCount(); ++i)
                text += " " + std::to_string(p->GetPath().GetPoint(i).x);
            text += " fill " + std::to_string(element.GetGraphicsState().GetFillColor().GetComponent(0));
        }
        if (element.AsFormXObjectElement() != nullptr)
            text += " ctm " + std::to_string(element.GetGraphicsState().GetCTM().a);
        if (const CPDE_TextObjectElement* t = element.AsTextObjectElement())
            for (const CPDE_Element& sub : t->GetSubElements())
                text += " [" + CPDE_Describe(sub) + "]";
        m_Out->push_back(text);
        PassToNext(element);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Describer(m_Out); }

private:
    std::vector<std::string>* m_Out;
};

}  // namespace

// Bodies of elements that nothing kept are made again for the next ones:
// a pass that keeps nothing sees what a pass that keeps everything sees,
// and kept elements are not changed by the later ones.
// XObjects painted again keep their kinds, also past the number of objects
// whose kind the parser remembers.
TEST(CPDE_ElementParser, RepeatedXObjectsKeepTheirKinds)
{
    CPDE_ParserFixture fx;
    fx.Add("XObject", "Ps", fx.Stream("", "<< /Type /XObject /Subtype /PS >>"));
    fx.Add("XObject", "X0", fx.Stream("", "<< /Type /XObject /Subtype /Foo >>"));
    std::string pass;
    Strings once;
    for (int i = 0; i < 20; ++i) {
        const std::string name = (i % 2 ? "Im" : "Fm") + std::to_string(i);
        if (i % 2)
            fx.Add("XObject", name.c_str(),
                   fx.Stream("\x80", "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                      "/ColorSpace /DeviceGray >>"));
        else
            fx.Add("XObject", name.c_str(), fx.Form("0 0 m 1 1 l S"));
        pass += "/" + name + " Do /Ps Do /X0 Do ";
        once.insert(once.end(), {i % 2 ? "image" : "form " + name, "kind 6", "raw Do"});
    }
    Strings twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    VX_LogCapture log;
    EXPECT_EQ(CPDE_DescribeAll(fx.Run(pass + pass)), twice);
    EXPECT_EQ(LevelTexts(log), Strings(40, "INFO: XObject X0 is not image and not form - processed as raw element."));
}

TEST(CPDE_ElementParser, ElementsNobodyKeepsMatchKeptOnes)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    const std::string content =
        "0.25 g 1 1 m 2 2 l f /M BMC 0.5 g 3 3 m 4 4 l 5 5 l S 6 6 2 2 re W n EMC "
        "BT /F1 12 Tf (a) Tj (b) Tj ET BT /F1 9 Tf (c) Tj ET 0.75 g 7 7 m 8 8 l B q 9 9 m 10 10 l f Q "
        "/M BMC /Fa Do EMC 2 0 0 2 0 0 cm /Fb Do /M BMC 11 11 m 12 12 l S EMC";
    fx.Add("XObject", "Fa", fx.Form("0 0 1 1 re f"));
    fx.Add("XObject", "Fb", fx.Form("0 0 2 2 re f"));
    std::vector<std::string> seenKept, seenFree;
    std::vector<CPDE_Element> kept;
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(Describer(&seenKept));
        kept = fx.Run(parser);
    }
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(Describer(&seenFree));
        EXPECT_TRUE(parser.ParseAll());
    }
    EXPECT_EQ(seenFree, seenKept);
    ASSERT_EQ(seenKept.size(), 10u);
    EXPECT_EQ(seenKept[0], "path f -1 1.000000 2.000000 fill 0.250000");
    EXPECT_EQ(seenKept[3], "text 2 [string] [string]");
    EXPECT_EQ(seenKept[7], "form Fa {M} ctm 1.000000");
    EXPECT_EQ(seenKept[8], "form Fb ctm 2.000000");
    std::vector<std::string> again;
    Describer describe(&again);
    for (CPDE_Element& e : kept)
        describe.ProcessElement(e);
    EXPECT_EQ(again, seenKept);
    // Marks of one tag may share their body: a change through one element
    // leaves the others as they were.
    CPDF_MarkList marks = kept[7].GetMarks();
    marks.GetMark(0).SetTag("X");
    kept[7].SetMarks(marks);
    EXPECT_EQ(CPDE_Describe(kept[7]), "form Fa {X}");
    EXPECT_EQ(CPDE_Describe(kept[1]), "path S -1 {M}");
    EXPECT_EQ(CPDE_Describe(kept[9]), "path S -1 {M}");
}

namespace {

// Keeps the path and the state of every path element that passes, a clone
// of the first and every second path element itself.
class PathKeeper : public CPDE_ElementProcessorBase {
public:
    PathKeeper(std::vector<CPDF_Path>* paths, std::vector<CPDF_GraphicsState>* states,
               std::vector<CPDE_Element>* elements)
        : m_Paths(paths), m_States(states), m_Elements(elements)
    {
    }
    void ProcessPath(CPDE_Element& element) override
    {
        m_Paths->push_back(element.AsPathElement()->GetPath());
        m_States->push_back(element.GetGraphicsState());
        if (m_Paths->size() == 1)
            m_Elements->push_back(element.Clone());
        if (m_Paths->size() % 2 == 0)
            m_Elements->push_back(element);
        PassToNext(element);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new PathKeeper(m_Paths, m_States, m_Elements); }

private:
    std::vector<CPDF_Path>* m_Paths;
    std::vector<CPDF_GraphicsState>* m_States;
    std::vector<CPDE_Element>* m_Elements;
};

double Gray(const CPDF_GraphicsState& state) { return state.GetFillColor().GetComponent(0); }

}  // namespace

// Paths and their states stay as painted whoever keeps them (the path or
// state alone, the element or a clone of it) while the parser reads on,
// changes its state and builds the paths after them, through ParseAll and
// through Next; the fill rule follows each path's own painting operator.
TEST(CPDE_ElementParser, KeptPathsStayAsPainted)
{
    CPDE_ParserFixture fx;
    const std::string content = "0.1 g 1 1 m 2 2 l f 0.2 g 3 3 4 4 re f* 0.3 g 5 5 m 6 6 l 7 5 l S "
                                "0.4 g 8 8 1 1 re W n 0.5 g 9 9 m 9 10 l B* 0.6 g 1 w";
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "ParseAll" : "Next");
        std::vector<CPDF_Path> paths;
        std::vector<CPDF_GraphicsState> states;
        std::vector<CPDE_Element> elements;
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(PathKeeper(&paths, &states, &elements));
        if (all)
            EXPECT_TRUE(parser.ParseAll());
        else
            while (parser.Next()) {
            }
        struct Painted {
            int operators;
            double x;
            int32_t rule;
        };
        const Painted painted[] = {{2, 1, GRPH_Path::kNonZero},
                                   {1, 3, GRPH_Path::kEvenOdd},
                                   {3, 5, GRPH_Path::kNoFill},
                                   {1, 8, GRPH_Path::kNoFill},
                                   {2, 9, GRPH_Path::kEvenOdd}};
        ASSERT_EQ(paths.size(), 5u);
        ASSERT_EQ(states.size(), 5u);
        for (size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(paths[i].GetOperatorCount(), painted[i].operators);
            EXPECT_EQ(paths[i].GetPoint(0).x, painted[i].x);
            EXPECT_EQ(paths[i].GetFillRule(), painted[i].rule);
            EXPECT_DOUBLE_EQ(Gray(states[i]), 0.1 * static_cast<double>(i + 1));
        }
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(elements[0].AsPathElement()->GetPath().GetPoint(0).x, 1);
        EXPECT_DOUBLE_EQ(Gray(elements[0].GetGraphicsState()), 0.1);
        EXPECT_EQ(elements[1].AsPathElement()->GetPath().GetPoint(0).x, 3);
        EXPECT_DOUBLE_EQ(Gray(elements[1].GetGraphicsState()), 0.2);
        EXPECT_EQ(elements[2].AsPathElement()->GetPath().GetPoint(0).x, 8);
        EXPECT_DOUBLE_EQ(Gray(elements[2].GetGraphicsState()), 0.4);
        EXPECT_EQ(elements[2].AsPathElement()->GetClipOperator(), CPDE_PathElement::kClip);
    }
}

namespace {

// Records a description of every element that passes (by default
// CPDE_Describe's).
class Recorder : public CPDE_ElementProcessorBase {
public:
    using Describer = std::string (*)(const CPDE_Element&);
    explicit Recorder(Strings* out, Describer describe = CPDE_Describe) : m_Out(out), m_Describe(describe) {}
    void ProcessElement(CPDE_Element& element) override
    {
        m_Out->push_back(m_Describe(element));
        PassToNext(element);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Recorder(m_Out, m_Describe); }

private:
    Strings* m_Out;
    Describer m_Describe;
};

}  // namespace

// ParseAll hands the processors what a loop of Next does, in the same
// order: elements of flattened forms and pattern cells, the stroke left
// pending behind the cells, and elements a processor holds to the end.
TEST(CPDE_ElementParser, ParseAllPassesWhatNextPasses)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    fx.Add("XObject", "Fa", fx.Form("/In BMC 0 0 1 1 re f EMC EMC /M BMC 2 2 m 3 3 l S"));
    fx.Add("Pattern", "P0", fx.Pattern("/C BMC 0 0 4 4 re f EMC", 1, "[0 0 10 10]", 10, 10));
    const std::string content =
        "/M BMC 0.5 g 1 1 m 2 2 l f /Fa Do 4 4 m 5 5 l S EMC BT /F1 9 Tf (a) Tj ET "
        "0 0 25 5 re /Pattern cs /P0 scn B /P MP 6 6 m 7 7 l s";
    // The form closes a mark its own content did not open.
    VX_LogCapture log;
    for (const bool flatten : {false, true}) {
        for (const bool hold : {false, true}) {
            SCOPED_TRACE(std::to_string(flatten) + std::to_string(hold));
            Strings viaNext, viaParseAll;
            int ends = 0;
            for (Strings* seen : {&viaNext, &viaParseAll}) {
                CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
                if (hold)
                    parser.AddProcessor(TestProcessor(true, &ends));
                parser.AddProcessor(Recorder(seen));
                if (flatten) {
                    parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
                    parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
                }
                if (seen == &viaNext)
                    fx.Run(parser);
                else
                    EXPECT_TRUE(parser.ParseAll());
                EXPECT_EQ(parser.GetLevelCount(), 0u);
                EXPECT_FALSE(parser.Next());
            }
            EXPECT_EQ(viaParseAll, viaNext);
            EXPECT_EQ(viaNext.size(), flatten ? (hold ? 2u : 11u) : (hold ? 3u : 7u));
        }
    }
}

namespace {

// Throws on the first element it is handed, then passes elements on.
class ThrowOnce : public CPDE_ElementProcessorBase {
public:
    explicit ThrowOnce(bool* thrown) : m_Thrown(thrown) {}
    void ProcessElement(CPDE_Element& element) override
    {
        if (!*m_Thrown) {
            *m_Thrown = true;
            throw GLIB_Exception(1, "processor failed", __FILE__, __LINE__);
        }
        PassToNext(element);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new ThrowOnce(m_Thrown); }

private:
    bool* m_Thrown;
};

}  // namespace

// ParseAll drops only what would have gone into the parser's own buffer: a
// chain ending in an appender of the caller's still fills the caller's list,
// and after a processor error Next hands out elements again.
TEST(CPDE_ElementParser, ParseAllDropsOnlyItsOwnBuffer)
{
    CPDE_ParserFixture fx;
    const std::string content = "/A MP 0 0 m 1 1 l S /B MP";
    {
        CPDE_ElementList mine;
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        CPDE_ProcessorChain& chain = parser.GetProcessors();
        chain.ReplaceFrom(CPDE_AppendElement(&mine), chain.Count() - 1);
        EXPECT_TRUE(parser.ParseAll());
        EXPECT_EQ(CPDE_DescribeAll(mine).size(), 3u);
        EXPECT_EQ(mine[0].GetKind(), CPDE_EK_MarkPoint);
        EXPECT_EQ(mine[1].GetKind(), CPDE_EK_Path);
    }
    {
        bool thrown = false;
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(ThrowOnce(&thrown));
        EXPECT_THROW(parser.ParseAll(), GLIB_Exception);
        ASSERT_TRUE(parser.Next());
        EXPECT_EQ(parser.Current().GetKind(), CPDE_EK_Path);
        ASSERT_TRUE(parser.Next());
        EXPECT_EQ(parser.Current().GetKind(), CPDE_EK_MarkPoint);
        EXPECT_FALSE(parser.Next());
    }
}

namespace {

// "Tag K inline|named" of each mark of the element, innermost last.
std::string MarkValues(const CPDE_Element& element)
{
    std::string out;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i) {
        const CPDF_Mark& mark = marks.GetMarkConst(i);
        const GLOB_Object& properties = mark.GetProperties();
        out += (i ? " / " : "") + mark.GetTag() + " " +
               std::to_string(properties.IsEmpty() ? -1 : properties.GetInteger("K", -1)) +
               (mark.IsPropertiesInline() ? " inline" : " named");
    }
    return out;
}

}  // namespace

// A mark closed by EMC may lend its body to the next BDC only when nothing
// else holds it: kept elements keep the marks they were read under, and
// elements nobody keeps see each BDC's own tag and properties.
TEST(CPDE_ElementParser, MarksOfLaterSequencesLeaveEarlierOnesAlone)
{
    CPDE_ParserFixture fx;
    fx.Add("Properties", "P3", fx.Parse("<< /K 3 >>"));
    const std::string content =
        "/A <</K 1>> BDC 0 0 m 1 1 l S EMC /B <</K 2>> BDC 2 2 m 3 3 l S EMC "
        "/L BMC /C /P3 BDC 4 4 m 5 5 l S EMC EMC /D <</K 4>> BDC /E <</K 5>> BDC 6 6 m 7 7 l S EMC EMC "
        "/L BMC 8 8 m 9 9 l S EMC";
    const Strings expected = {"A 1 inline", "B 2 inline", "L -1 named / C 3 named", "D 4 inline / E 5 inline",
                              "L -1 named"};
    std::vector<CPDE_Element> kept;
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        kept = fx.Run(parser);
    }
    Strings afterwards;
    for (const CPDE_Element& e : kept)
        afterwards.push_back(MarkValues(e));
    EXPECT_EQ(afterwards, expected);
    Strings passing;
    CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
    parser.AddProcessor(Recorder(&passing, MarkValues));
    EXPECT_TRUE(parser.ParseAll());
    EXPECT_EQ(passing, expected);
}

// A name is looked up in the resources of the content that paints it: a
// form whose own resources give the name to another XObject paints that
// one, before and after the page's object of that name.
TEST(CPDE_ElementParser, SameNameInOtherResources)
{
    CPDE_ParserFixture fx;
    const GLOB_Object inner = fx.Stream(std::string(1, '\0'),
                                        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                        "/BitsPerComponent 8 /ColorSpace /DeviceGray >>");
    const GLOB_Object form = fx.Stream("/X Do 0 0 m 1 1 l S",
                                       "<< /Type /XObject /Subtype /Form /BBox [0 0 9 9] /Resources << >> >>");
    const GLOB_Object formXObjects = fx.doc.NewDict(0, false);
    formXObjects.GetImpl()->DictPut(formXObjects, "X", inner);
    const GLOB_Object formResources = form.Get("Resources");
    formResources.GetImpl()->DictPut(formResources, "XObject", formXObjects);
    fx.Add("XObject", "X", fx.Form("0 0 m 2 2 l S"));
    fx.Add("XObject", "Fo", form);
    EXPECT_EQ(CPDE_DescribeAll(fx.Run("/X Do /Fo Do /X Do /Fo Do")),
              (Strings{"form X", "form Fo", "form X", "form Fo"}));
    EXPECT_EQ(CPDE_DescribeAll(fx.Run("/X Do /Fo Do /X Do /Fo Do", true)),
              (Strings{"path S -1", "image", "path S -1", "path S -1", "image", "path S -1"}));
}

namespace {

// Flattens the forms painted under one name only.
class FlattenFormNamed : public CPDE_ElementPredicateBase {
public:
    explicit FlattenFormNamed(std::string name) : m_Name(std::move(name)) {}
    bool ShouldFlatten(const CPDE_Element& element) override
    {
        const CPDE_FormXObjectElement* form = element.AsFormXObjectElement();
        return form != nullptr && form->GetReference().GetName() == m_Name;
    }
    CPDE_ElementPredicateBase* Clone() const override { return new FlattenFormNamed(m_Name); }

private:
    std::string m_Name;
};

// A form element by its name and the box of the object it refers to.
std::string FormAndBox(const CPDE_Element& element)
{
    const CPDE_FormXObjectElement* form = element.AsFormXObjectElement();
    if (form == nullptr)
        return CPDE_Describe(element);
    const GRPH_Rect box = form->GetBBox(false);
    return "form " + form->GetReference().GetName() + " " + std::to_string(box.x1);
}

}  // namespace

// Form elements nobody keeps are made again in place: one that follows a
// form of the same name read from other resources, or of another name over
// the same object, refers to its own object and name.
TEST(CPDE_ElementParser, FreeFormElementsReferToTheirOwnObjects)
{
    CPDE_ParserFixture fx;
    const GLOB_Object outer = fx.Form("0 0 m 1 1 l S", "[0 0 1 1]");
    const GLOB_Object inner = fx.Form("0 0 m 2 2 l S", "[0 0 2 2]");
    const GLOB_Object form = fx.Stream("/X Do /Y Do /X Do",
                                       "<< /Type /XObject /Subtype /Form /BBox [0 0 9 9] /Resources << >> >>");
    const GLOB_Object formXObjects = fx.doc.NewDict(0, false);
    formXObjects.GetImpl()->DictPut(formXObjects, "X", inner);
    formXObjects.GetImpl()->DictPut(formXObjects, "Y", outer);
    const GLOB_Object formResources = form.Get("Resources");
    formResources.GetImpl()->DictPut(formResources, "XObject", formXObjects);
    fx.Add("XObject", "X", outer);
    fx.Add("XObject", "Y", outer);
    fx.Add("XObject", "Fo", form);
    const std::string content = "/X Do /Y Do /Fo Do /X Do /Fo Do";
    const Strings expected{"form X 1.000000", "form Y 1.000000", "form X 2.000000", "form Y 1.000000",
                           "form X 2.000000", "form X 1.000000", "form X 2.000000", "form Y 1.000000",
                           "form X 2.000000"};
    Strings seenFree, seenKept;
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.SetFormPredicate(FlattenFormNamed("Fo"));
        parser.AddProcessor(Recorder(&seenFree, FormAndBox));
        EXPECT_TRUE(parser.ParseAll());
    }
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), fx.resources, CPDE_ElementParser::BuildAll);
        parser.SetFormPredicate(FlattenFormNamed("Fo"));
        parser.AddProcessor(Recorder(&seenKept, FormAndBox));
        fx.Run(parser);
    }
    EXPECT_EQ(seenFree, expected);
    EXPECT_EQ(seenKept, expected);
}

TEST(CPDE_ElementParser, FlattenedFormCarriesItsMatrixAndBoxClip)
{
    CPDE_ParserFixture fx;
    fx.Add("XObject", "Fm", fx.Form("/In BMC 0 0 m 10 10 l S", "[0 0 20 10]", "[2 0 0 2 5 0]"));
    const std::string content = "/Out BMC 1 0 0 1 100 100 cm /Fm Do EMC 0 0 m 1 1 l S EMC";
    VX_LogCapture log;
    EXPECT_EQ(CPDE_DescribeAll(fx.Run(content)), (Strings{"form Fm {Out}", "path S -1"}));
    log.Clear();
    const std::vector<CPDE_Element> out = fx.Run(content, true);
    // The form's mark stays open after it and the EMCs after the form close
    // it and then the page's mark.
    ASSERT_EQ(CPDE_DescribeAll(out), (Strings{"path S -1 {Out,In}", "path S -1 {Out}"}));
    const CPDF_GraphicsState& state = out[0].GetGraphicsState();
    EXPECT_EQ(state.GetCTM(), GRPH_Matrix(2, 0, 0, 2, 105, 100));
    ASSERT_EQ(state.GetClipPath().GetCount(), 1u);
    EXPECT_EQ(state.GetClipPath().GetPathConst(0).GetBoundingBox(), GRPH_Rect(105, 100, 145, 120));
    // The form's state ends with it.
    EXPECT_EQ(out[1].GetGraphicsState().GetCTM(), GRPH_Matrix(1, 0, 0, 1, 100, 100));
    EXPECT_EQ(out[1].GetGraphicsState().GetClipPath().GetCount(), 0u);
    EXPECT_EQ(LevelTexts(log), Strings{});
}

// Forms painted again and again, at other matrices and between text: each
// flattening is under its own Do's state, with the matrix and box of its own
// form, and leaves the elements before it and the page's text as they were.
TEST(CPDE_ElementParser, FormsFlattenedAgainKeepTheirOwnMatrixAndTheStateAround)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    fx.Add("XObject", "Fa", fx.Form("0 0 m 10 10 l S", "[0 0 20 10]", "[2 0 0 2 5 0]"));
    fx.Add("XObject", "Fb", fx.Form("0 0 m 1 1 l S", "[0 0 1 1]"));
    const std::string content = "/Fa Do BT /F1 12 Tf 3 4 Td (a) Tj ET /Fb Do 2 0 0 2 0 0 cm /Fa Do "
                                "BT 7 8 Td (b) Tj ET /Fb Do /Fa Do";
    const std::vector<CPDE_Element> out = fx.Run(content, true);
    ASSERT_EQ(CPDE_DescribeAll(out).size(), 7u);
    struct Expected {
        size_t index;
        GRPH_Matrix ctm;
        GRPH_Rect clip;
    };
    const Expected paths[] = {{0, GRPH_Matrix(2, 0, 0, 2, 5, 0), GRPH_Rect(5, 0, 45, 20)},
                              {2, GRPH_Matrix(), GRPH_Rect(0, 0, 1, 1)},
                              {3, GRPH_Matrix(4, 0, 0, 4, 10, 0), GRPH_Rect(10, 0, 90, 40)},
                              {5, GRPH_Matrix(2, 0, 0, 2, 0, 0), GRPH_Rect(0, 0, 2, 2)},
                              {6, GRPH_Matrix(4, 0, 0, 4, 10, 0), GRPH_Rect(10, 0, 90, 40)}};
    for (const Expected& e : paths) {
        SCOPED_TRACE(e.index);
        ASSERT_EQ(out[e.index].GetKind(), CPDE_EK_Path);
        const CPDF_GraphicsState& state = out[e.index].GetGraphicsState();
        EXPECT_EQ(state.GetCTM(), e.ctm);
        ASSERT_EQ(state.GetClipPath().GetCount(), 1u);
        EXPECT_EQ(state.GetClipPath().GetPathConst(0).GetBoundingBox(), e.clip);
    }
    // The text between the forms has the page's text state, not one a form
    // level kept.
    const std::pair<size_t, GRPH_Matrix> texts[] = {{1, GRPH_Matrix(1, 0, 0, 1, 3, 4)},
                                                    {4, GRPH_Matrix(1, 0, 0, 1, 7, 8)}};
    for (const auto& [index, textMatrix] : texts) {
        SCOPED_TRACE(index);
        const CPDE_TextObjectElement* text = out[index].AsTextObjectElement();
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->GetCount(), 1);
        const CPDF_GraphicsState& state = text->GetSubElements()[0].GetGraphicsState();
        EXPECT_EQ(state.GetTextState().GetFontSize(), 12);
        EXPECT_EQ(state.GetTextState().GetTextMatrix(), textMatrix);
        EXPECT_EQ(state.GetClipPath().GetCount(), 0u);
    }
    EXPECT_EQ(out[1].GetGraphicsState().GetCTM(), GRPH_Matrix());
    EXPECT_EQ(out[4].GetGraphicsState().GetCTM(), GRPH_Matrix(2, 0, 0, 2, 0, 0));
}

TEST(CPDE_ElementParser, FlattenNoneAndFormWithoutResources)
{
    CPDE_ParserFixture fx;
    fx.Add("XObject", "Fm", fx.Form("/Im Do"));
    fx.Add("XObject", "Im",
           fx.Stream(std::string(1, '\0'),
                     "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray >>"));
    CPDE_ElementParser none(GLOB_StreamData(std::string("/Fm Do")), fx.resources, CPDE_ElementParser::BuildAll);
    none.SetFormPredicate(CPDE_ElementParser::FlattenNone());
    EXPECT_EQ(CPDE_DescribeAll(fx.Run(none)), Strings{"form Fm"});
    // Without resources of its own the form reads the page's.
    EXPECT_EQ(CPDE_DescribeAll(fx.Run("/Fm Do", true)), Strings{"image"});
}

TEST(CPDE_ElementParser, FormThatPaintsItselfIsNotFollowed)
{
    CPDE_ParserFixture fx;
    const GLOB_Object self = fx.Form("/Self Do 0 0 m 1 1 l S");
    fx.Add("XObject", "Self", self);
    VX_LogCapture log;
    EXPECT_EQ(CPDE_DescribeAll(fx.Run("/Self Do", true)), (Strings{"form Self", "path S -1"}));
    EXPECT_EQ(LevelTexts(log), Strings{"WARNING: Form XObject is already being read - not flattened."});
}

TEST(CPDE_ElementParser, NestingIsCapped)
{
    // A chain of forms, each painting the next: past the cap the next form
    // stays an element, and its path is never read.
    CPDE_ParserFixture fx;
    const int chain = CPDE_ElementParser::kMaxNesting + 2;
    std::vector<GLOB_Object> forms;
    for (int i = 0; i < chain; ++i)
        forms.push_back(fx.Form("/Next Do 0 0 m 1 1 l S"));
    for (int i = 0; i + 1 < chain; ++i) {
        const GLOB_Object own = fx.doc.NewDict(0, false);
        const GLOB_Object xobjects = fx.doc.NewDict(0, false);
        xobjects.GetImpl()->DictPut(xobjects, "Next", forms[i + 1]);
        own.GetImpl()->DictPut(own, "XObject", xobjects);
        forms[i].GetImpl()->DictPut(forms[i], "Resources", own);
    }
    fx.Add("XObject", "Next", forms[0]);
    VX_LogCapture log;
    const std::vector<CPDE_Element> out = fx.Run("/Next Do", true);
    ASSERT_EQ(out.size(), static_cast<size_t>(CPDE_ElementParser::kMaxNesting + 1));
    EXPECT_EQ(CPDE_Describe(out[0]), "form Next");
    EXPECT_EQ(LevelTexts(log), Strings{"WARNING: Form XObject is nested too deeply - not flattened."});
}
