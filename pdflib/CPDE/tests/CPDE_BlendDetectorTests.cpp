// Blend detector: colour trails and the step test as tables, runs of paths
// through a chain (marking, dropping, breaking, restarting) and regions in
// modes 1 and 2.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CPDE/CPDE_AppendElement.h"
#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "GLIB/GLIB_Exception.h"

namespace {

using Detector = CPDE_BlendDetectorProcessor;
using Vec = Detector::ColourVector;

CPDF_GraphicsState Gray(double level)
{
    CPDF_GraphicsState s;
    s.SetFillColor(CPDF_Color(std::vector<double>{level}));
    s.SetStrokeColor(CPDF_Color(std::vector<double>{level}));
    return s;
}

CPDF_GraphicsState Cmyk(const GLOB_Doc& doc, double c, double k)
{
    CPDF_GraphicsState s;
    s.SetFillColorSpace(CPDF_ColorSpace(doc.NewName("DeviceCMYK")));
    s.SetFillColor(CPDF_Color(std::vector<double>{c, 0, 0, k}));
    return s;
}

CPDE_Element Path(const CPDF_Path& path, const CPDF_GraphicsState& state, int32_t op = CPDE_PathElement::kFill,
                  const CPDF_MarkList& marks = CPDF_MarkList())
{
    return CPDE_Element::MakePath(op, -1, path, state, marks, CPDF_ResourcesDict());
}

// A vignette strip: rectangle i of 10 x 100, touching the one before.
CPDE_Element Strip(int i, double level)
{
    return Path(CPDE_Rect(10.0 * i, 0, 10, 100), Gray(level));
}

// A detector of the mode followed by an element collector.
struct Chain {
    CPDE_ElementList out;
    CPDE_ProcessorChain chain;
    explicit Chain(uint32_t mode)
    {
        chain.Append(Detector(mode));
        chain.Append(CPDE_AppendElement(&out));
    }
    Detector& detector() { return *dynamic_cast<Detector*>(chain.GetAt(0)); }
    void Feed(CPDE_Element e) { chain.Process(e); }
    // Blend values of the output, "-" for elements that are not paths.
    std::string Blends() const
    {
        std::string s;
        for (const CPDE_Element& e : out)
            s += e.GetKind() == CPDE_EK_Path ? std::to_string(e.AsPathElement()->GetBlendValue()) + " " : "- ";
        return s;
    }
};

}  // namespace

TEST(CPDE_BlendDetector, ColourTrailAccepts)
{
    // Each case starts a trail at the origin, feeds the steps in order and
    // expects the answer to the last one.
    const struct {
        const char* what;
        std::vector<Vec> colours;
        bool accepted;
        uint32_t steady;
    } cases[] = {
        {"same colour", {{0.001, 0, 0}}, true, 0},
        {"first step of 0.15", {{0.15, 0, 0}}, true, 0},
        {"first step of 0.16", {{0.16, 0, 0}}, false, 0},
        {"small step is steady", {{0.1, 0, 0}, {0.2, 0, 0}, {0.24, 0, 0}}, true, 1},
        {"more than three times the mean", {{0.05, 0, 0}, {0.1, 0, 0}, {0.26, 0, 0}}, false, 0},
        {"turn of 45 degrees", {{0.1, 0, 0}, {0.2, 0, 0}, {0.2 + 0.07, 0.07, 0}}, true, 1},
        {"reversal keeps the line", {{0.1, 0, 0}, {0.2, 0, 0}, {0.1, 0, 0}}, true, 1},
        {"turn of 90 degrees", {{0.1, 0, 0}, {0.2, 0, 0}, {0.2, 0.1, 0}}, false, 0},
        {"turn after six steady steps",
         {{0.1, 0, 0}, {0.2, 0, 0}, {0.3, 0, 0}, {0.4, 0, 0}, {0.5, 0, 0}, {0.6, 0, 0}, {0.7, 0, 0},
          {0.8, 0, 0}, {0.8, 0.1, 0}},
         false, 0},
        {"turn after seven steady steps starts a leg",
         {{0.1, 0, 0}, {0.2, 0, 0}, {0.3, 0, 0}, {0.4, 0, 0}, {0.5, 0, 0}, {0.6, 0, 0}, {0.7, 0, 0},
          {0.8, 0, 0}, {0.9, 0, 0}, {0.9, 0.1, 0}},
         true, 0},
    };
    for (const auto& c : cases)
    {
        Detector::ColourTrail trail;
        trail.Start(Vec{0, 0, 0});
        bool last = false;
        for (const Vec& v : c.colours)
            last = trail.Accepts(v);
        EXPECT_EQ(last, c.accepted) << c.what;
        if (last)
        {
            EXPECT_EQ(trail.steadySteps, c.steady) << c.what;
        }
    }
    // The same colour leaves the trail as it was.
    Detector::ColourTrail trail;
    trail.Start(Vec{0.5, 0, 0});
    EXPECT_TRUE(trail.Accepts(Vec{0.501, 0, 0}));
    EXPECT_EQ(trail.coloursAccepted, 0u);
    EXPECT_EQ(trail.lastColour.x, 0.5);
}

TEST(CPDE_BlendDetector, CmykToVector)
{
    const Vec black = Detector::CmykToVector(0, 0, 0, 1);
    EXPECT_EQ(black.z, 0.0);
    const Vec white = Detector::CmykToVector(0, 0, 0, 0);
    EXPECT_EQ(white.x, 0.0);
    EXPECT_EQ(white.z, 1.0);
    // Cyan: R = 0, G = B = 1: hue 180 degrees, full saturation.
    const Vec cyan = Detector::CmykToVector(1, 0, 0, 0);
    EXPECT_NEAR(cyan.x, -1.0, 1e-12);
    EXPECT_NEAR(cyan.y, 0.0, 1e-12);
    EXPECT_EQ(cyan.z, 1.0);
    // Magenta: G is the minimum, hue 300 degrees.
    const Vec magenta = Detector::CmykToVector(0, 1, 0, 0.5);
    EXPECT_NEAR(magenta.x, 0.5, 1e-12);
    EXPECT_NEAR(magenta.y, -std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_EQ(magenta.z, 0.5);
}

TEST(CPDE_BlendDetector, StepContinues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CPDF_GraphicsState singular;
    singular.SetCTM(GRPH_Matrix(0, 0, 0, 0, 0, 0));
    CPDF_GraphicsState wide;
    wide.SetLineWidth(4);
    const CPDE_Element base = Path(CPDE_Rect(0, 0, 10, 100), CPDF_GraphicsState());
    const struct {
        const char* what;
        CPDE_Element record;
        CPDE_Element next;
        bool continues;
    } cases[] = {
        {"identical", base, Path(CPDE_Rect(0, 0, 10, 100), CPDF_GraphicsState()), true},
        {"touching on the right", base, Path(CPDE_Rect(10, 0, 10, 100), CPDF_GraphicsState()), true},
        {"apart diagonally", base, Path(CPDE_Rect(30, 150, 10, 100), CPDF_GraphicsState()), false},
        {"overlapping and sloped", base, Path(CPDE_Rect(5, 5, 10, 100), CPDF_GraphicsState()), true},
        {"a gap of 5", base, Path(CPDE_Rect(15, 0, 10, 100), CPDF_GraphicsState()), false},
        {"nested, smaller", Path(CPDE_Rect(0, 0, 100, 100), CPDF_GraphicsState()),
         Path(CPDE_Rect(1, 1, 98, 98), CPDF_GraphicsState()), true},
        {"fill then stroke", base, Path(CPDE_Rect(0, 0, 10, 100), CPDF_GraphicsState(), CPDE_PathElement::kStroke),
         false},
        {"strokes the same outline", Path(CPDE_Rect(0, 0, 10, 100), wide, CPDE_PathElement::kStroke),
         Path(CPDE_Rect(0, 0, 10, 100), wide, CPDE_PathElement::kStroke), true},
        {"zero-length path", base, Path(CPDE_Polyline({{200, 200}}, false), CPDF_GraphicsState()), false},
        {"touching under a singular CTM", Path(CPDE_Rect(0, 0, 10, 100), singular),
         Path(CPDE_Rect(10, 0, 10, 100), singular), false},
        {"NaN coordinates", base, Path(CPDE_Polyline({{nan, 0}, {nan, 100}, {10, nan}}, true), CPDF_GraphicsState()),
         false},
        {"NaN record", Path(CPDE_Polyline({{nan, 0}, {nan, 100}, {10, nan}}, true), CPDF_GraphicsState()), base,
         false},
    };
    for (const auto& c : cases)
    {
        Detector::StepRecord record;
        record.Load(c.record);
        EXPECT_EQ(Detector::StepContinues(c.next, false, record), c.continues) << c.what;
        if (c.continues)
        {
            EXPECT_EQ(record.stepsMatched, 1u) << c.what;
        }
    }
}

TEST(CPDE_BlendDetector, EightStepsBlendSevenDoNot)
{
    for (int n : {7, 8, 12})
    {
        Chain c(2);
        for (int i = 0; i < n; ++i)
            c.Feed(Strip(i, 0.02 * i));
        c.chain.NotifyEnd();
        std::string expected;
        for (int i = 0; i < n; ++i)
            expected += n < 8 ? "0 " : (i + 1 < n ? "1 " : "-1 ");
        EXPECT_EQ(c.Blends(), expected) << n;
        EXPECT_EQ(c.detector().GetState(), Detector::Idle);
        EXPECT_EQ(c.detector().GetQueueLength(), 0u);
    }
    // Eight identical paths in one colour.
    Chain same(0);
    for (int i = 0; i < 8; ++i)
        same.Feed(Strip(0, 0.5));
    same.chain.NotifyEnd();
    EXPECT_EQ(same.Blends(), "1 1 1 1 1 1 1 -1 ");
}

TEST(CPDE_BlendDetector, EndPathsVanishTagsAndPatternsEndTheRun)
{
    Chain dropped(2);
    for (int i = 0; i < 8; ++i)
    {
        dropped.Feed(Strip(i, 0.02 * i));
        if (i == 3)
            dropped.Feed(Path(CPDE_Rect(0, 0, 5, 5), Gray(0), CPDE_PathElement::kEndPath));
    }
    dropped.chain.NotifyEnd();
    EXPECT_EQ(dropped.Blends(), "1 1 1 1 1 1 1 -1 ");

    const GLOB_Doc doc = CPDE_NewTestDoc();
    CPDF_GraphicsState pattern = Gray(0.08);
    pattern.SetFillColorSpace(CPDF_ColorSpace(doc.NewName("Pattern")));
    const CPDE_Element breakers[] = {
        Path(CPDE_Rect(40, 0, 10, 100), Gray(0.08), CPDE_PathElement::kFill, CPDE_Marks({"VAXO_trap"})),
        Path(CPDE_Rect(40, 0, 10, 100), pattern),
    };
    for (const CPDE_Element& breaker : breakers)
    {
        Chain c(2);
        for (int i = 0; i < 9; ++i)
            c.Feed(i == 4 ? breaker.Clone() : Strip(i, 0.02 * i));
        c.chain.NotifyEnd();
        EXPECT_EQ(c.Blends(), "0 0 0 0 0 0 0 0 0 ");
    }
}

TEST(CPDE_BlendDetector, BlendInTheMiddleAndRestarts)
{
    // Three scattered paths of the run's first colour, then ten strips.
    Chain middle(2);
    middle.Feed(Path(CPDE_Rect(500, 500, 10, 10), Gray(0)));
    middle.Feed(Path(CPDE_Rect(800, 100, 10, 10), Gray(0)));
    middle.Feed(Path(CPDE_Rect(300, 900, 10, 10), Gray(0)));
    for (int i = 0; i < 10; ++i)
        middle.Feed(Strip(i, 0.02 * i));
    middle.Feed(CPDE_Element::MakeRaw(CPDE_RawOperator(22, GLOB_OperandStack()), CPDF_GraphicsState(),
                                      CPDF_MarkList(), CPDF_ResourcesDict()));
    EXPECT_EQ(middle.Blends(), "0 0 0 1 1 1 1 1 1 1 1 1 -1 - ");
    EXPECT_EQ(middle.detector().GetState(), Detector::Idle);

    // A breaking path after the search used up the queue starts a run alone;
    // with paths still held, the last of them starts it and the breaking path
    // joins when it continues that one.
    const GLOB_Doc doc = CPDE_NewTestDoc();
    for (bool held : {false, true})
    {
        Chain c(2);
        const double ks[] = {0, 0, 0.02, 0.04, 0.06, 0.08, 0.10, 0.12};
        for (int i = 0; i < 8; ++i)
            c.Feed(Path(CPDE_Rect(10.0 * i, 0, 10, 100), Cmyk(doc, 0, ks[i])));
        if (held)
        {
            c.Feed(Path(CPDE_Rect(500, 500, 10, 10), Cmyk(doc, 0, 0.12)));
            c.Feed(Path(CPDE_Rect(700, 500, 10, 10), Cmyk(doc, 0, 0.12)));
        }
        // A turn of the colour the run's trail refuses (six steady steps).
        c.Feed(Path(CPDE_Rect(710, 500, 10, 10), Cmyk(doc, 0.1, 0.12)));
        EXPECT_EQ(c.detector().GetState(), Detector::Collecting) << held;
        EXPECT_EQ(c.detector().GetQueueLength(), held ? 2u : 1u) << held;
        c.chain.NotifyEnd();
        EXPECT_EQ(c.Blends(), held ? "1 1 1 1 1 1 1 -1 0 0 0 " : "1 1 1 1 1 1 1 -1 0 ") << held;
    }
}

namespace {

struct Region {
    GLOB_Doc doc = CPDE_NewTestDoc();
    CPDF_ResourcesDict resources{doc.NewDict(0, true)};

    CPDE_Element Mark(const char* tag, const char* properties = nullptr)
    {
        const GLOB_Object props = properties ? doc.ParseObject(properties, 0) : GLOB_Object();
        return CPDE_Element::MakeMarkPoint(CPDF_Mark(tag, props, properties != nullptr), CPDF_GraphicsState(),
                                           CPDF_MarkList(), resources);
    }
    CPDE_Element Box(int i)
    {
        return CPDE_Element::MakePath(CPDE_PathElement::kFill, -1, CPDE_Rect(i % 100, 0, 1, 1), Gray(0.5),
                                      CPDF_MarkList(), resources);
    }
};

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The number of paths in each region form of the output; -1 for other elements.
std::vector<long> FormSizes(const CPDE_ElementList& out)
{
    std::vector<long> sizes;
    for (const CPDE_Element& e : out)
    {
        if (e.GetKind() != CPDE_EK_FormXObject)
        {
            sizes.push_back(-1);
            continue;
        }
        const CPDF_FormXObject form = e.AsFormXObjectElement()->GetForm();
        EXPECT_TRUE(form.GetPieceInfo().GetBoolean("VAXO_CepsData", false));
        sizes.push_back(static_cast<long>(CountOf(VX_ReadWholeStream(form.GetStreamData()), " re\n")));
    }
    return sizes;
}

}  // namespace

TEST(CPDE_BlendDetector, RegionFormsAreCutAfter10001Elements)
{
    const struct {
        int elements;
        std::vector<long> forms;
    } cases[] = {{25000, {10001, 10001, 4998}}, {10001, {10001, 0}}, {0, {0}}};
    for (const auto& c : cases)
    {
        Region r;
        Chain chain(2);
        chain.Feed(r.Mark("VAXO_StartCepsData"));
        for (int i = 0; i < c.elements; ++i)
            chain.Feed(r.Box(i));
        chain.Feed(r.Mark("VAXO_EndCepsData"));
        EXPECT_EQ(FormSizes(chain.out), c.forms) << c.elements;
        EXPECT_EQ(chain.detector().GetState(), Detector::Idle);
        EXPECT_FALSE(chain.detector().HasRegionForm());
        if (c.elements == 10001)
        {
            const CPDF_FormXObject second = chain.out[1].AsFormXObjectElement()->GetForm();
            EXPECT_EQ(second.GetBBox(), GRPH_Rect());
        }
        if (c.elements == 25000)
        {
            const CPDF_FormXObject first = chain.out[0].AsFormXObjectElement()->GetForm();
            EXPECT_EQ(first.GetBBox(), GRPH_Rect(0, 0, 100, 1));
        }
    }
}

TEST(CPDE_BlendDetector, RegionMarksNestingAndModes)
{
    // Mode 2: a nested start and its end stay inside; the outer marks vanish;
    // the content after the region passes as usual.
    {
        Region r;
        Chain c(2);
        c.Feed(r.Mark("VAXO_StartCepsData", "<< /CepsDataValidation true >>"));
        c.Feed(r.Box(1));
        c.Feed(r.Mark("VAXO_StartCepsData"));
        c.Feed(r.Box(2));
        c.Feed(r.Mark("VAXO_EndCepsData"));
        EXPECT_EQ(c.detector().GetRegionDepth(), 1);
        c.Feed(r.Mark("VAXO_EndCepsData"));
        c.Feed(r.Box(3));
        c.chain.NotifyEnd();
        ASSERT_EQ(c.out.size(), 2u);
        const std::string content =
            VX_ReadWholeStream(c.out[0].AsFormXObjectElement()->GetForm().GetStreamData());
        EXPECT_EQ(CountOf(content, "VAXO_StartCepsData"), 1u) << content;
        EXPECT_EQ(CountOf(content, "VAXO_EndCepsData"), 1u) << content;
        EXPECT_EQ(c.out[1].GetKind(), CPDE_EK_Path);
    }
    // Mode 1 passes the region untouched; mode 0 ignores regions; a false
    // validation is an ordinary mark; a stray end changes nothing.
    const struct {
        uint32_t mode;
        const char* startProperties;
        bool strayEnd;
        const char* expected;
    } cases[] = {
        {1, nullptr, false, "- 0 0 0 - 0 "},
        {0, nullptr, false, "- 0 0 0 - 0 "},
        {2, "<< /CepsDataValidation false >>", false, "- 0 0 0 - 0 "},
        {2, nullptr, true, "- - 0 "},
    };
    for (const auto& t : cases)
    {
        Region r;
        Chain c(t.mode);
        if (t.strayEnd)
        {
            c.Feed(r.Mark("VAXO_EndCepsData"));
            EXPECT_EQ(c.detector().GetRegionDepth(), 0);
            c.Feed(r.Mark("VAXO_EndCepsData"));
            c.Feed(r.Box(1));
        }
        else
        {
            c.Feed(r.Mark("VAXO_StartCepsData", t.startProperties));
            for (int i = 0; i < 3; ++i)
                c.Feed(r.Box(i));
            if (t.mode == 1)
            {
                EXPECT_EQ(c.detector().GetState(), Detector::PassThrough);
            }
            c.Feed(r.Mark("VAXO_EndCepsData"));
            c.Feed(r.Box(9));
        }
        c.chain.NotifyEnd();
        EXPECT_EQ(c.Blends(), t.expected) << t.mode;
        EXPECT_GE(c.detector().GetRegionDepth(), 0);
        EXPECT_EQ(c.detector().GetState(), Detector::Idle);
    }
}

TEST(CPDE_BlendDetector, BadStartMarkThrowsAndCloneDropsOpenForm)
{
    Region r;
    {
        Chain c(2);
        c.Feed(Strip(0, 0));
        // The object layer's refusals of a missing and of a mistyped key.
        const struct {
            const char* properties;
            int code;
            const char* text;
        } bad[] = {
            {"<< /Other 1 >>", 1151008, "Unable to find CepsDataValidation"},
            {"<< /CepsDataValidation 1 >>", 1151007, "Expecting CepsDataValidation to be a boolean, found a Integer"},
        };
        for (const auto& b : bad) {
            int code = 0;
            std::string text;
            try {
                c.Feed(r.Mark("VAXO_StartCepsData", b.properties));
            } catch (const GLIB_Exception& e) {
                code = e.GetCode();
                text = e.GetNarrowMessage();
            }
            EXPECT_EQ(code, b.code) << b.properties;
            EXPECT_EQ(text, b.text) << b.properties;
        }
        // The held path stays held and goes with the chain.
    }
    Detector original(2);
    CPDE_Element start = r.Mark("VAXO_StartCepsData");
    original.ProcessMarkPoint(start);
    CPDE_Element box = r.Box(1);
    original.ProcessPath(box);
    ASSERT_TRUE(original.HasRegionForm());
    std::unique_ptr<CPDE_ElementProcessorBase> clone(original.Clone());
    Detector& copy = dynamic_cast<Detector&>(*clone);
    EXPECT_FALSE(copy.HasRegionForm());
    EXPECT_EQ(copy.GetState(), Detector::Rewriting);
    EXPECT_EQ(copy.GetRegionDepth(), 1);
    // The clone's region goes on in a form of its own.
    CPDE_ElementList out;
    copy.SetNext(&static_cast<const CPDE_ElementProcessorBase&>(CPDE_AppendElement(&out)));
    CPDE_Element next = r.Box(2);
    copy.ProcessPath(next);
    EXPECT_TRUE(copy.HasRegionForm());
    CPDE_Element end = r.Mark("VAXO_EndCepsData");
    copy.ProcessMarkPoint(end);
    EXPECT_EQ(FormSizes(out), std::vector<long>{1});
    EXPECT_TRUE(original.HasRegionForm());
}

TEST(CPDE_BlendDetector, FilledAndOutlinedStepsBlendWithPeriodTwo)
{
    // Each step is filled and then stroked in its own colour, as some
    // applications draw vignettes: the strokes outline the fills, and the
    // run repeats with period two.
    Chain c(2);
    for (int i = 0; i < 10; ++i)
    {
        CPDF_GraphicsState state = Gray(0.02 * i);
        state.SetLineWidth(0.5);
        c.Feed(Path(CPDE_Rect(10.0 * i, 0, 10, 100), state, CPDE_PathElement::kFill));
        c.Feed(Path(CPDE_Rect(10.0 * i, 0, 10, 100), state, CPDE_PathElement::kStroke));
    }
    c.chain.NotifyEnd();
    EXPECT_EQ(c.Blends(), "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 -1 ");
}
