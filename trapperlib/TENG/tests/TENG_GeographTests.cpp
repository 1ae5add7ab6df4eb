// The developer's debug commands on a hand-built page: the control file's
// run number (dumps written once per run), object and spath selection with
// their dumps, timed rebuilds, overprint commands, malformed lines, a
// missing control file and the display list's red path element.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "GLIB/GLIB_Exception.h"
#include "GRPH/GRPH_Path.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_Geograph.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG_RegionTestSupport.h"

namespace {

struct GeographRebuild {
    static inline int calls = 0;
    static inline int32_t last = 0;
    static int Reboot(TENG_EngineContext&, int32_t l, int)
    {
        ++calls;
        last = l;
        return 1;
    }
};

class TENG_GeographTest : public ::testing::Test {
protected:
    TENG_GeographTest() : page(1)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/teng-geograph-XXXXXX";
        m_Dir = mkdtemp(dir.data()) ? dir : std::string();
        control = m_Dir + "/debug.dat";
        results = m_Dir + "/debug.res";
        TENG_SetDebugFiles(control, results);
        TENG_ResetDebugRunForTests();
        GeographRebuild::calls = 0;
        TENG_EngineServices::Instance().reboot_allgeo = &GeographRebuild::Reboot;
        // Ten objects; object k has ID 100 - k and one square.
        for (int32_t k = 1; k <= 10; ++k) {
            const int32_t o = page.Object(100 - k, k, 0, {0.5f});
            page.Rect(o, k * 10.0, 0, k * 10.0 + 5, 5, o);
        }
        genid2index(page.c);
    }
    ~TENG_GeographTest() override
    {
        std::remove(control.c_str());
        std::remove(results.c_str());
        rmdir(m_Dir.c_str());
        TENG_SetDebugFiles("", "");
        TENG_EngineServices::ResetForTests();
    }
    void Control(const std::string& text) { std::ofstream(control) << text; }
    std::string Results() const
    {
        std::ifstream in(results);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    GRPH_Path Run()
    {
        GRPH_Path path;
        std::vector<double> colour;
        int32_t op = 0;
        TENG_DebugCommands(page.c, "ignored", &path, &colour, &op);
        EXPECT_EQ(colour, (std::vector<double>{1.0, 0.0, 0.0}));
        EXPECT_EQ(op, 48);
        return path;
    }

    TENG_RegionPage page;
    std::string control, results;

private:
    std::string m_Dir;
};

TEST_F(TENG_GeographTest, DumpsOncePerRunNumber)
{
    Control("BEG 1\nP 3 WSA\nEND\n");
    const GRPH_Path first = Run();
    const std::string dump = Results();
    EXPECT_EQ(dump,
              " PATH # 3 ID # 97\n"
              " ======================== \n"
              "SPATH # 2\n"
              " ------------------------ \n"
              "30 0   30 5\n30 5   35 5\n35 5   35 0\n35 0   30 0\n"
              "(30,0) id 0 xp -1 rr,ll 3,0 ref incl spec par 0 0 0 0\n");
    EXPECT_EQ(first.GetPointCount(), 5);
    const GRPH_Path second = Run();
    EXPECT_TRUE(second.IsEqual(first));
    EXPECT_EQ(Results(), dump);  // nothing more written
}

TEST_F(TENG_GeographTest, RunNumberZeroNeverDumps)
{
    Control("BEG 0\nP 3 WSA\nS 4 WS\nEND\n");
    EXPECT_FALSE(Run().IsEmpty());
    EXPECT_EQ(Results(), "");
}

TEST_F(TENG_GeographTest, SelectionByIndexAndById)
{
    Control("BEG 5\np 97\nEND\n");
    const GRPH_Path byId = Run();
    Control("BEG 5\nP 3\nEND\n");
    EXPECT_TRUE(Run().IsEqual(byId));
    Control("BEG 5\nP 7\nEND\n");
    EXPECT_EQ(Run().GetPoint(0), GRPH_Point(70, 0));
    // Numbers that name nothing, unknown letters and D without a start index.
    Control("BEG 6\nP 11\np 5\nS 99\nS -1\nX 1\nD\n\nEND\nP 1\n");
    EXPECT_TRUE(Run().IsEmpty());
}

TEST_F(TENG_GeographTest, TimedRebuildUpToTheLastObject)
{
    Control("BEG 0\nH 0\nEND\n");
    const GRPH_Path path = Run();
    EXPECT_EQ(GeographRebuild::calls, 1);
    EXPECT_EQ(GeographRebuild::last, 10);
    EXPECT_EQ(Results().rfind(" REBOOTING UP TO OBJECT 11 TOOK ", 0), 0u);
    EXPECT_EQ(path.GetPoint(0), GRPH_Point(100, 0));

    Control("BEG 0\nP 4\nH\nEND\n");  // H keeps the n of the P line
    Run();
    EXPECT_EQ(GeographRebuild::last, 4);
}

TEST_F(TENG_GeographTest, OverprintCommandsAndShortLists)
{
    Control("BEG 0\nO 2 97 96\nK 3 97 96\nEND\n");
    Run();
    EXPECT_TRUE(page.c.Object(3).description[TENG_kObjectFlagsWord] & 0x4);
    EXPECT_TRUE(page.c.Object(4).description[TENG_kObjectFlagsWord] & 0x4);
    EXPECT_EQ(GeographRebuild::calls, 1);
    Control("BEG 0\nk 1 97\nEND\n");
    Run();
    EXPECT_FALSE(page.c.Object(3).description[TENG_kObjectFlagsWord] & 0x4);
    EXPECT_EQ(GeographRebuild::calls, 2);
}

TEST_F(TENG_GeographTest, MissingControlFileAndFirstLineWithoutBeg)
{
    GRPH_Path path;
    TENG_DebugCommands(page.c, nullptr, &path, nullptr, nullptr);
    EXPECT_TRUE(path.IsEmpty());
    Control("P 3\nBEG 1\nP 3\nEND\n");
    EXPECT_TRUE(Run().IsEmpty());
    EXPECT_EQ(Results(), "");
}

} // namespace
