// The build driver over content elements with the page input and the
// geometry rebuild as doubles: traps go to the trap-ID set, object elements
// to the input, ID 10000001 ends the page, the complexity retry under an
// injected clock, cancels, failures that leave nothing behind, and the
// display-list handle that drives it all.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_Geograph.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_PublicInterface.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "testsupport/VX_LogCapture.h"
#include "TENG_RegionTestSupport.h"

namespace {

using Ids = std::vector<int32_t>;

// Page input double: the IDs handed over, in order; may throw or cancel.
struct InputDouble {
    static inline Ids fed;
    static inline int heldCount = 0;
    static inline int throwAt = -1;  // throw 1227002 on this element
    static inline std::function<void()> onElement;
    static int Input(const CPDE_Element&, const CPDE_Element* held, TENG_EngineContext&, int32_t id, int32_t&,
                     const std::vector<std::string>&, TENG_PathSet&, TENG_PathSet&, float*, uint8_t*)
    {
        fed.push_back(id);
        heldCount += held ? 1 : 0;
        if (onElement)
            onElement();
        if (static_cast<int>(fed.size()) == throwAt)
            throw TENG_Exception(1227002, "DeviceRGB color spaces are not supported - file requires color matching",
                                 "TENG_Input", __LINE__);
        return 1;
    }
};

struct RebuildDouble {
    static inline int calls = 0;
    static inline std::function<int(TENG_EngineContext&)> answer;
    static int Reboot(TENG_EngineContext& c, int32_t, int)
    {
        ++calls;
        return answer ? answer(c) : 1;
    }
};

GLOB_Doc NewBuildTestDoc()
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    return doc;
}

uint32_t StepClock()
{
    static uint32_t now = 0;
    return now += 31000;  // every reading 31 seconds later
}

class TENG_BuildDriverTest : public ::testing::Test {
protected:
    TENG_BuildDriverTest()
    {
        InputDouble::fed.clear();
        InputDouble::heldCount = 0;
        InputDouble::throwAt = -1;
        InputDouble::onElement = nullptr;
        RebuildDouble::calls = 0;
        RebuildDouble::answer = nullptr;
        TENG_EngineServices::Instance().TENG_InputElement = &InputDouble::Input;
        TENG_EngineServices::Instance().reboot_allgeo = &RebuildDouble::Reboot;
        resources = doc.NewDict(0, false);
    }
    ~TENG_BuildDriverTest() override
    {
        TENG_EngineServices::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    std::vector<CPDE_Element> Elements(const std::string& content)
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        std::vector<CPDE_Element> out;
        while (parser.Next())
            out.push_back(parser.Current());
        return out;
    }
    static std::string Object(int32_t id) { return "/VAXO_o" + std::to_string(id) + " BMC 0 0 10 10 re f EMC "; }
    // A trap element whose mark carries its properties in the compact form.
    static std::string Trap(const TPDF_BoundaryID& b, int32_t kind = 0)
    {
        TPDF_TrapMark mark;
        mark.Set(b, kind, 0.25, 0.25, 1, 0, 4.0, 1, 0, 1, 0, {{1.0, 1, 1}}, 12);
        std::string text, escaped;
        TPDF_WriteTrapProperties(mark, text);
        for (char ch : text) {
            if (ch == '(' || ch == ')' || ch == '\\')
                escaped += '\\';
            escaped += ch;
        }
        return "/" + TPDF_MakeTrapTag(b) + " << /P (" + escaped + ") >> BDC 0 0 1 1 re f EMC ";
    }

    void Build(TENG_EngineContext& c, const std::string& content)
    {
        std::vector<CPDE_Element> elements = Elements(content);
        std::size_t next = 0;
        TENG_BuildFromElements(
            [&](CPDE_Element& e) {
                if (next >= elements.size())
                    return false;
                e = elements[next++];
                return true;
            },
            c, {});
    }

    // Region group 1 of `members` members over objects whose box diagonal is above 10.
    static void Group(TENG_EngineContext& c, int32_t members)
    {
        c.regionTables.groups.assign(2, TENG_RegionGroup{0, 0});
        c.regionTables.groups[1] = TENG_RegionGroup{members, 0};
        c.regionTables.groupMembers.assign(static_cast<std::size_t>(members), 1);
        c.regionTables.groupMembers[0] = 2;
    }
    static void TwoObjects(TENG_RegionPage& page)
    {
        page.Rect(page.Object(1, 1, 0, {0.5f}), 0, 0, 5, 5, 1);
        page.Rect(page.Object(2, 2, 0, {0.5f}), 5, 5, 10, 10, 2);
    }

    GLOB_Doc doc = NewBuildTestDoc();
    GLOB_Object resources;
};

TEST_F(TENG_BuildDriverTest, TrapsOnlyPage)
{
    TENG_RegionPage page(1);
    const TPDF_BoundaryID a({3}, {4}), b({5}, {});
    Build(page.c, Trap(a) + Trap(b) + Trap(a));
    EXPECT_TRUE(InputDouble::fed.empty());
    EXPECT_EQ(page.c.objects.count, 1);
    EXPECT_TRUE(page.c.trapIds.contains(a));
    EXPECT_TRUE(page.c.trapIds.contains(b));
    EXPECT_FALSE(page.c.trapIds.incrementMode());
    EXPECT_EQ(page.c.analysisComplete, 1);
}

TEST_F(TENG_BuildDriverTest, ObjectsGoToTheInputUntilTheLastId)
{
    TENG_RegionPage page(1);
    Build(page.c, Object(5) + Object(-1) + Trap(TPDF_BoundaryID({5}, {})) + Object(6) + Object(10000001) +
                      Object(7));
    EXPECT_EQ(InputDouble::fed, (Ids{5, 6, 10000001}));
    EXPECT_EQ(page.c.trapIds.size(), 1u);
    EXPECT_EQ(InputDouble::heldCount, 0);
}

TEST_F(TENG_BuildDriverTest, SingleObjectTrapIsHandedOverWithTheNextObject)
{
    TENG_RegionPage page(1);
    Build(page.c, Trap(TPDF_BoundaryID({5}, {}), 2) + Trap(TPDF_BoundaryID({6}, {}), 2) + Object(5) + Object(6));
    EXPECT_EQ(InputDouble::fed, (Ids{5, 6}));
    EXPECT_EQ(InputDouble::heldCount, 1);  // one held at a time, released with object 5
    EXPECT_EQ(page.c.trapIds.size(), 2u);
}

TEST_F(TENG_BuildDriverTest, RetryOnlyForLargeGroups)
{
    for (int32_t members : {499, 700}) {
        TENG_RegionPage page(1);
        TwoObjects(page);
        Group(page.c, members);
        RebuildDouble::calls = 0;
        RebuildDouble::answer = [](TENG_EngineContext& c) {
            if (RebuildDouble::calls == 1)
                c.regionTables.groups[1].memberCount = 600;  // 700 < 1.2 x 600: useless
            return 1;
        };
        TENG_RetryState state;
        VX_LogCapture log;
        TENG_ReduceComplexity(page.c, state, 3);
        EXPECT_EQ(state.elementCount, 3);
        EXPECT_DOUBLE_EQ(page.c.pardlim, 0.03);
        if (members == 499) {
            EXPECT_EQ(RebuildDouble::calls, 0);
            EXPECT_EQ(state.failed, 0);
            continue;
        }
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text, L" VERY COMPLEX. REDUCING pardlim AND REBOOTING");
        EXPECT_EQ(log.Lines()[1].text, L" CHANGING PARDLIM WAS USELESS. UNDONE");
        EXPECT_EQ(RebuildDouble::calls, 2);  // the retry and its undoing
        EXPECT_EQ(state.failed, 1);
        TENG_ReduceComplexity(page.c, state, 9);
        EXPECT_EQ(RebuildDouble::calls, 2);  // never tried again
    }
}

TEST_F(TENG_BuildDriverTest, KeptRetryAndInjectedClock)
{
    TENG_RegionPage page(1);
    TwoObjects(page);
    Group(page.c, 1200);
    RebuildDouble::answer = [](TENG_EngineContext& c) {
        EXPECT_DOUBLE_EQ(c.pardlim, 0.003);
        c.regionTables.groups[1].memberCount = 900;
        return 1;
    };
    const GLOB_ClockFunction previous = GLOB_SetProcessClock(&StepClock);
    TENG_ResetEngineClockForTests();
    Build(page.c, Object(1) + Object(2));
    GLOB_SetProcessClock(previous);
    TENG_ResetEngineClockForTests();
    EXPECT_EQ(RebuildDouble::calls, 1);
    EXPECT_DOUBLE_EQ(page.c.pardlim, 0.003);  // kept: 1200 >= 1.2 x 900
}

TEST_F(TENG_BuildDriverTest, UndoThatFailsFailsTheBuild)
{
    TENG_RegionPage page(1);
    TwoObjects(page);
    Group(page.c, 1000);
    RebuildDouble::answer = [](TENG_EngineContext&) { return 0; };
    TENG_RetryState state;
    VX_LogCapture log;
    try {
        TENG_ReduceComplexity(page.c, state, 1);
        FAIL() << "a map left half rebuilt was kept";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227001);
    }
    EXPECT_EQ(log.Lines()[1].text, L" REBOOT FAILED");
    EXPECT_DOUBLE_EQ(page.c.pardlim, 0.03);
}

// Cancels from the first report after `armed` is set.
class ArmedCancel : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return armed; }
    bool armed = false;
};

TEST_F(TENG_BuildDriverTest, CancelIsSeenBeforeTheNextElement)
{
    TENG_RegionPage page(1);
    std::string content;
    for (int32_t id = 1; id <= 300; ++id)
        content += Object(id);
    ArmedCancel cancel;
    InputDouble::onElement = [&] {
        if (InputDouble::fed.size() == 50)
            cancel.armed = true;
    };
    TENG_ProgressScope scope(&cancel);
    EXPECT_THROW(Build(page.c, content), GLIB_Exception);
    EXPECT_LE(InputDouble::fed.size(), 150u);
    EXPECT_EQ(page.c.analysisComplete, 0);
}

// The display-list handle.

class TENG_DisplayListTest : public TENG_BuildDriverTest {
protected:
    TENG_DisplayList Make()
    {
        const double box[4] = {0, 0, 612, 792};
        return TENG_DisplayList(box, TPDF_ColorantDetails(&doc), 1, 30.0);
    }
    void BuildFrom(TENG_DisplayList& list, const std::string& content, GNRC_CancelCallback* callback = nullptr)
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        list.Build(&parser, callback);
    }
};

TEST_F(TENG_DisplayListTest, HandlesShareOneCore)
{
    TENG_DisplayList none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none.HasEngine());

    TENG_DisplayList list = Make();
    EXPECT_FALSE(list.IsNull());
    EXPECT_FALSE(list.HasEngine());
    list.SetTrappingParameters(TPDF_ColorantDetails(&doc));  // no engine to reach
    EXPECT_EQ(list.GetBitmapMode(), 1);
    EXPECT_EQ(list.GetComplexBitmapTimeout(), 30.0);
    {
        TENG_DisplayList copy = list;
        TENG_DisplayList other;
        other = copy;
        other = other;
        BuildFrom(copy, Object(1));
        EXPECT_TRUE(list.HasEngine());
        EXPECT_TRUE(other.HasEngine());
    }
    EXPECT_TRUE(list.HasEngine());  // the last holder keeps it
    EXPECT_NE(TENG_GetCurrentContext(), nullptr);

    try {
        BuildFrom(list, Object(1));
        FAIL() << "second build accepted";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227005);
    }
    EXPECT_TRUE(list.HasEngine());

    TENG_DisplayList::BoundaryList trapped;
    EXPECT_FALSE(list.GetSimilarBoundaries(TPDF_BoundaryID({1}, {}), false, nullptr, nullptr));
    list = TENG_DisplayList();
    EXPECT_EQ(TENG_GetCurrentContext(), nullptr);
}

TEST_F(TENG_DisplayListTest, FailedOrCancelledBuildLeavesNothingAndBuildsAgain)
{
    TENG_DisplayList list = Make();
    InputDouble::throwAt = 2;
    try {
        BuildFrom(list, Object(1) + Object(2) + Object(3));
        FAIL() << "DeviceRGB content built";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227002);
    }
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(TENG_GetCurrentContext(), nullptr);

    ArmedCancel cancel;
    cancel.armed = true;
    InputDouble::throwAt = -1;
    EXPECT_THROW(BuildFrom(list, Object(1), &cancel), GLIB_Exception);
    EXPECT_FALSE(list.HasEngine());
    EXPECT_EQ(TENG_GetCurrentContext(), nullptr);

    BuildFrom(list, Object(1));
    EXPECT_TRUE(list.HasEngine());
    uint32_t kinds = 99;
    list.GetObjectKinds(kinds);
    EXPECT_EQ(kinds, 0u);
}

int32_t TrapPageDouble(TENG_EngineContext& c, const TENG_TrapSettings&, CPDE_ContentRewriter&,
                       GNRC_CancelCallback*)
{
    return c.objects.count + 6;
}

TEST_F(TENG_DisplayListTest, TrappingReachesTrapGenerationOrFails)
{
    TENG_DisplayList list = Make();
    BuildFrom(list, "");
    CPDE_ContentRewriter sink(GLOB_StreamData(std::string()), resources, 0);
    const TPDF_TrappingParameters parameters(&doc);
    TENG_EngineServices::Instance().TENG_TrapPage = nullptr;
    try {
        list.GetCore().TrapPage(parameters, sink, nullptr);
        FAIL() << "trapping without trap generation reported success";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227001);
    }
    TENG_EngineServices::Instance().TENG_TrapPage = &TrapPageDouble;
    EXPECT_EQ(list.GetCore().TrapPage(parameters, sink, nullptr), 7);
}

TEST_F(TENG_DisplayListTest, DebugEntryGivesARedStrokedPathOrNothing)
{
    TENG_DisplayList list = Make();
    BuildFrom(list, "");
    TENG_EngineContext& c = *list.GetCore().GetEngine();
    // One triangle spath, listed from the debug start index.
    const int32_t firstSeg = c.segments.count;
    const TENG_Point p[3] = {{0, 0}, {10, 0}, {0, 10}};
    for (int32_t i = 0; i < 3; ++i) {
        c.lines.Append<TENG_LineRec>(TENG_LineRec{{p[i], p[(i + 1) % 3]}});
        c.segments.Append<TENG_Segment>(TENG_Segment{c.subPaths.count, i, c.lines.count - 1});
    }
    TENG_SpathRecord& sp = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
    sp.path.segCount = 3;
    sp.path.firstSeg = firstSeg;
    c.subPathCount = c.subPaths.count;
    c.driverSpathMark = c.subPaths.count - 1;

    const std::string control = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                "/teng-dl-debug-" + std::to_string(::getpid()) + ".dat";
    TENG_SetDebugFiles(control, "/dev/null");
    std::ofstream(control) << "BEG 0\nD\nEND\n";
    CPDE_Element out;
    list.GetCore().DebugInternal("", out);
    ASSERT_EQ(out.GetKind(), CPDE_EK_Path);
    const CPDE_PathElement* path = out.AsPathElement();
    EXPECT_EQ(path->GetPaintOperator(), CPDE_PathElement::kStroke);
    EXPECT_EQ(path->GetPath().GetOperatorCount(), 5);  // move, three lines, close
    const CPDF_GraphicsState& state = out.GetGraphicsState();
    EXPECT_EQ(state.GetLineWidth(), 0.0);
    EXPECT_EQ(state.GetStrokeColor().GetComponent(0), 1.0);
    EXPECT_EQ(state.GetStrokeColor().GetComponent(1), 0.0);

    std::ofstream(control) << "BEG 0\nEND\n";
    list.GetCore().DebugInternal("", out);
    EXPECT_EQ(out.GetKind(), CPDE_EK_None);
    std::remove(control.c_str());
    TENG_SetDebugFiles("", "");
}

TEST_F(TENG_DisplayListTest, EngineErrorsWhileDestroyingAreLogged)
{
    TENG_EngineContext* engine = nullptr;
    {
        TENG_DisplayList list = Make();
        BuildFrom(list, "");
        engine = TENG_GetCurrentContext();
        TENG_EngineGlobals::Instance().currentContext = nullptr;  // no longer the current one
        VX_LogCapture log;
        list = TENG_DisplayList();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text.rfind(L"Exception destorying display list: ", 0), 0u);
        EXPECT_EQ(log.Lines()[0].file, "iTENG_DisplayListCore");
    }
    delete engine;
}

} // namespace
