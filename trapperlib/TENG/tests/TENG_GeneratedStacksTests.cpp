// The decision at generated regions over scripted stacks: the base trapping
// at once, agreeing and alternating stacks, stacks on paper, stacks that
// cannot be built and failed sampling.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "TENG/trapgen/TENG_GeneratedStacks.h"

namespace {

// Per stack size: trap direction (a trap), or darkness comparison (none).
struct StackScript {
    bool trap = false;
    double direction = 0.0;
    int32_t comparison = 0;
    bool buildable = true;
    bool samples = true;
};

class ScriptedStacks : public TENG_StackSource {
public:
    explicit ScriptedStacks(std::map<int32_t, StackScript> script) : m_Script(std::move(script)) {}
    int32_t DecideStack(int32_t k, TENG_TrapDecisionOutput& out) override {
        decided.push_back(k);
        const StackScript& s = m_Script.at(k);
        if (!s.buildable) return -1;
        if (!s.trap) return 0;
        out.direction = s.direction;
        out.width = 0.1 * (k + 1);
        out.height = out.width;
        out.flags[0] = 1;
        return 1;
    }
    bool CompareStack(int32_t k, int32_t& comparison) override {
        comparison = m_Script.at(k).comparison;
        return m_Script.at(k).samples;
    }
    std::vector<int32_t> decided;

private:
    std::map<int32_t, StackScript> m_Script;
};

struct StackRun {
    int32_t result;
    TENG_TrapDecisionOutput out;
    std::array<float, 2> tints{};
    std::array<uint8_t, 2> flags{1, 1};
};

StackRun RunStacks(ScriptedStacks& stacks, int32_t m, int32_t total, bool stackedFirst) {
    StackRun r;
    r.out.tints = r.tints.data();
    r.out.flags = r.flags.data();
    std::array<float, 2> trialTints{};
    std::array<uint8_t, 2> trialFlags{};
    r.result = TENG_DecideGeneratedStacks(2, m, total, stackedFirst, stacks, r.out, trialTints.data(),
                                          trialFlags.data());
    return r;
}

StackScript Trap(double d) { return {true, d, 0, true, true}; }
StackScript Dark(int32_t c) { return {false, 0.0, c, true, true}; }

TEST(TENG_GeneratedStacks, BaseThatTrapsDecidesAtOnce) {
    ScriptedStacks stacks({{0, Trap(1.0)}});
    const StackRun r = RunStacks(stacks, 2, 4, true);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.out.generated, 1);
    EXPECT_EQ(r.out.direction, 1.0);
    EXPECT_EQ(stacks.decided, std::vector<int32_t>{0});
}

TEST(TENG_GeneratedStacks, StackedSideOnPaper) {
    // m = 0, the first side stacked: every stack traps away from it (-1).
    ScriptedStacks stacks({{1, Trap(-1.0)}, {2, Trap(-1.0)}, {3, Trap(-1.0)}});
    const StackRun r = RunStacks(stacks, 0, 3, true);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.out.generated, 1);
    EXPECT_EQ(r.out.status, TENG_TDS_Nothing);
    EXPECT_EQ(r.out.path, TENG_TDP_Darkness);
    EXPECT_EQ(r.flags[0], 0);
    EXPECT_EQ(r.flags[1], 0);
    EXPECT_DOUBLE_EQ(r.out.width, 0.2);  // the first trap's width (stack 1)
    EXPECT_EQ(stacks.decided, (std::vector<int32_t>{1, 2, 3}));
}

TEST(TENG_GeneratedStacks, Refusals) {
    struct Case {
        const char* name;
        std::map<int32_t, StackScript> script;
        int32_t m, total;
        bool stackedFirst;
    };
    StackScript unbuildable;
    unbuildable.buildable = false;
    StackScript noSamples = Dark(1);
    noSamples.samples = false;
    const Case cases[] = {
        {"alternating", {{1, Trap(-1.0)}, {2, Trap(1.0)}, {3, Trap(-1.0)}}, 0, 3, true},
        {"towards the stacked side", {{1, Trap(1.0)}, {2, Trap(1.0)}}, 0, 2, true},
        {"no stack traps", {{0, Dark(-1)}, {2, Dark(-1)}, {3, Dark(-1)}}, 1, 3, true},
        {"darkness disagrees", {{0, Dark(-1)}, {2, Trap(-1.0)}, {3, Dark(1)}}, 1, 3, true},
        {"unbuildable stack", {{0, Dark(-1)}, {2, unbuildable}}, 1, 2, true},
        {"sampling fails", {{0, noSamples}}, 1, 2, true},
        {"centred", {{1, Trap(0.0)}}, 0, 1, false},
    };
    for (const Case& c : cases) {
        ScriptedStacks stacks(c.script);
        EXPECT_EQ(RunStacks(stacks, c.m, c.total, c.stackedFirst).result, 0) << c.name;
    }
}

TEST(TENG_GeneratedStacks, BaseWithoutTrapSetsTheReference) {
    // The base of the second side does not trap; its darkness comparison
    // (B darker: +1) is the reference, and the stacks trap +1 away from it.
    ScriptedStacks stacks({{0, Dark(1)}, {3, Trap(1.0)}, {4, Dark(0)}});
    const StackRun r = RunStacks(stacks, 2, 4, false);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.out.direction, 1.0);
    EXPECT_DOUBLE_EQ(r.out.width, 0.4);
    EXPECT_EQ(stacks.decided, (std::vector<int32_t>{0, 3, 4}));
}

}  // namespace
