#include <gtest/gtest.h>

#include <stdexcept>

#include <cfloat>
#include <sstream>
#include <string>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "GSTA/GSTA_Accum.h"
#include "GSTA/GSTA_AccumScope.h"
#include "GSTA/GSTA_Accumulator.h"
#include "GSTA/GSTA_LineSpan.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// A timer over a clock that the test moves: the source samples the clock, a
// running accumulator remembers where its interval began, and a total adds
// up the closed intervals.
struct Clock {
    long now = 0;
    int live = 0;
};

class Timer : public GSTA_Accumulator {
public:
    explicit Timer(Clock& clock) : m_clock(clock) { ++m_clock.live; }
    ~Timer() override { --m_clock.live; }

    void Begin(const GSTA_Accumulator& source) override { start = Of(source).sampled; }
    void Merge(const GSTA_Accumulator& other) override { total += end - Of(other).start; }
    void Take(const GSTA_Accumulator& source) override { end = Of(source).sampled; }
    void Sample() override { sampled = m_clock.now; }
    void Reset() override { start = end = total = 0; }
    std::ostream& Report(std::ostream& out, const GSTA_Accum& stack) const override
    {
        for (int i = 0; i < stack.GetCount(); ++i)
            out << stack.GetName(i) << '=' << Of(stack.GetTotal(i)).total << ';';
        return out;
    }

    long sampled = 0, start = 0, end = 0, total = 0;

private:
    static const Timer& Of(const GSTA_Accumulator& a) { return static_cast<const Timer&>(a); }
    Clock& m_clock;
};

class GSTA_AccumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        accum.Init({"parse", "trap", "write"}, [this] { return new Timer(clock); });
    }
    long Total(int i) const { return static_cast<const Timer&>(accum.GetTotal(i)).total; }
    // Each log line as its level name and text.
    std::vector<std::string> Logged() const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            lines.push_back(std::string(GLIB_LogLevelName(line.level)) + " " +
                            std::string(line.text.begin(), line.text.end()));
        return lines;
    }

    Clock clock;
    GSTA_Accum accum;
    VX_LogCapture log;
};

} // namespace

TEST_F(GSTA_AccumTest, EachNameAccruesOnlyWhileOnTop)
{
    EXPECT_EQ(clock.live, 7);
    clock.now = 0;
    accum.Push(0);
    clock.now = 10;
    accum.Push(1);
    clock.now = 25;
    accum.Pop(1);
    clock.now = 30;
    accum.Pop(0);

    EXPECT_EQ(Total(0), 15);
    EXPECT_EQ(Total(1), 15);
    EXPECT_EQ(Total(2), 0);
    EXPECT_EQ(accum.GetPushCount(0), 1u);
    EXPECT_EQ(accum.GetPushCount(1), 1u);
    EXPECT_EQ(accum.GetDepth(), 0);
    EXPECT_EQ(log.Size(), 0u);

    std::ostringstream report;
    accum.Report(report);
    EXPECT_EQ(report.str(), "parse=15;trap=15;write=0;");

    {
        GSTA_AccumScope scope(accum, 2);
        EXPECT_EQ(accum.GetDepth(), 1);
        clock.now = 34;
    }
    EXPECT_EQ(accum.GetDepth(), 0);
    EXPECT_EQ(Total(2), 4);

    accum.Reset();
    EXPECT_EQ(Total(0), 0);
    EXPECT_EQ(accum.GetPushCount(0), 0u);
}

TEST_F(GSTA_AccumTest, PopOfAnotherNameWarnsListsTheStackAndPopsTheTop)
{
    accum.Push(0);
    accum.Push(1);
    accum.Push(2);
    accum.Pop(0);
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "WARNING GSTA_Accum::Pop expecting to pop parse",
                            "INFO   Accum stack contains 3 items.",
                            "INFO   Accum[ 2 ] = write",
                            "INFO   Accum[ 1 ] = trap",
                            "INFO   Accum[ 0 ] = parse",
                        }));
    EXPECT_EQ(accum.GetDepth(), 2);
    EXPECT_EQ(accum.GetSlot(1), 1);
}

TEST_F(GSTA_AccumTest, MisuseFailsAnAssertionInsteadOfCorruptingTheStack)
{
    EXPECT_THROW(accum.Pop(0), GLIB_FatalException);
    EXPECT_THROW(accum.Push(3), GLIB_FatalException);
    EXPECT_THROW(accum.Push(-1), GLIB_FatalException);
    for (int i = 0; i < 16; ++i)
        accum.Push(i % 3);
    EXPECT_THROW(accum.Push(0), GLIB_FatalException);
    EXPECT_EQ(accum.GetDepth(), 16);
}

TEST_F(GSTA_AccumTest, InitAndClearReplaceEveryAccumulator)
{
    accum.Push(0);
    accum.Init({"only"}, [this] { return new Timer(clock); });
    EXPECT_EQ(clock.live, 3);
    EXPECT_EQ(accum.GetCount(), 1);
    EXPECT_EQ(accum.GetDepth(), 0);
    accum.Clear();
    EXPECT_EQ(clock.live, 0);

    // A stack with no names (as its only holder keeps it) resets and reports
    // nothing.
    accum.Reset();
    std::ostringstream report;
    accum.Report(report);
    EXPECT_EQ(report.str(), "");
}

TEST_F(GSTA_AccumTest, FailedFactoryLeavesAnEmptyStack)
{
    int made = 0;
    EXPECT_THROW(accum.Init({"a", "b"},
                            [&]() -> GSTA_Accumulator* {
                                if (++made == 3)
                                    throw std::runtime_error("no more");
                                return new Timer(clock);
                            }),
                 std::runtime_error);
    EXPECT_EQ(clock.live, 0);
    EXPECT_EQ(accum.GetCount(), 0);
    EXPECT_THROW(accum.Push(0), GLIB_FatalException);
}

TEST(GSTA_LineSpan, CrossingsWidenTheSpan)
{
    struct Case {
        const char* what;
        GSTA_LineSpan::Crossing crossing;
        double c;
        std::vector<std::vector<double>> segments;
        double minimum, maximum;
    } cases[] = {
        {"diagonal through y = 5", GSTA_LineSpan::CrossHorizontal, 5, {{0, 0, 10, 10}}, 5, 5},
        {"reversed diagonal", GSTA_LineSpan::CrossHorizontal, 5, {{10, 10, 0, 0}}, 5, 5},
        {"end point on the line", GSTA_LineSpan::CrossHorizontal, 10, {{0, 0, 4, 10}}, 4, 4},
        {"along y = 5", GSTA_LineSpan::CrossHorizontal, 5, {{2, 5, 8, 5}}, 2, 8},
        {"along, within tolerance", GSTA_LineSpan::CrossHorizontal, 5.00001, {{8, 5, 2, 5}}, 2, 8},
        {"two crossings", GSTA_LineSpan::CrossHorizontal, 5, {{0, 0, 10, 10}, {-3, 0, -1, 10}}, -2, 5},
        {"vertical line x = 2", GSTA_LineSpan::CrossVertical, 2, {{0, 0, 10, 20}}, 4, 4},
        {"along x = 1", GSTA_LineSpan::CrossVertical, 1, {{1, 7, 1, -3}}, -3, 7},
    };
    for (const auto& c : cases) {
        GSTA_LineSpan span;
        span.Init(c.crossing, c.c);
        for (const auto& s : c.segments)
            span.callback(s[0], s[1], s[2], s[3], span.coordinate, span.minimum, span.maximum);
        EXPECT_DOUBLE_EQ(span.minimum, c.minimum) << c.what;
        EXPECT_DOUBLE_EQ(span.maximum, c.maximum) << c.what;
    }
}

TEST(GSTA_LineSpan, SegmentsMissingTheLineLeaveItEmpty)
{
    GSTA_LineSpan span;
    span.Init(GSTA_LineSpan::CrossHorizontal, 11);
    span.callback(0, 0, 10, 10, span.coordinate, span.minimum, span.maximum);
    span.callback(0, 5, 10, 5, span.coordinate, span.minimum, span.maximum);
    span.callback(0, 11.001, 10, 11.001, span.coordinate, span.minimum, span.maximum);
    EXPECT_EQ(span.minimum, DBL_MAX);
    EXPECT_EQ(span.maximum, -DBL_MAX);
}
