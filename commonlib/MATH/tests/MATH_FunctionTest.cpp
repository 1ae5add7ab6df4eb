#include "MATH/MATH_Function.h"
#include "MATH/MATH_FunctionCore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Output k of a point is a fixed linear mix of its inputs: sum of (k + 1) x input i,
// which with one input and one output is the identity. Counts its instances and
// the calls of Evaluate.
class LinearCore : public MATH_FunctionCore {
public:
    LinearCore(MATH_IntervalArray domain, MATH_IntervalArray range) : m_Domain(domain), m_Range(range) { ++Alive(); }
    ~LinearCore() override { --Alive(); }
    static int& Alive() {
        static int alive = 0;
        return alive;
    }

    MATH_IntervalArray GetDomain() const override { return m_Domain; }
    MATH_IntervalArray GetRange() const override { return m_Range; }
    void CheckParameters() const override {}
    void Evaluate(const double* in, double* out, std::size_t count) const override {
        ++calls;
        const std::size_t m = m_Domain.size(), n = m_Range.size();
        for (std::size_t j = 0; j < count; ++j)
            for (std::size_t k = 0; k < n; ++k) {
                double v = 0;
                for (std::size_t i = 0; i < m; ++i) v += (k + 1) * in[j * m + i];
                out[j * n + k] = v;
            }
    }
    mutable int calls = 0;

private:
    MATH_IntervalArray m_Domain, m_Range;
};

TEST(MATH_FunctionCore, InterleavedBytesMapThroughDomainAndRange) {
    LinearCore identity({{0, 1}}, {{0, 1}});
    EXPECT_EQ(identity.GetNumInputs(), 1);
    EXPECT_EQ(identity.GetNumOutputs(), 1);
    std::vector<std::uint8_t> in(256), out(256);
    for (int i = 0; i < 256; ++i) in[i] = static_cast<std::uint8_t>(i);
    identity.EvaluateInterleavedBytes(in.data(), out.data(), 256);
    EXPECT_EQ(out, in);
    EXPECT_EQ(identity.calls, 1);  // one call for the whole run

    // A domain written [1 0]: byte 0 stands for 1.
    LinearCore reversed({{1, 0}}, {{0, 1}});
    std::uint8_t b[2] = {0, 255}, o[2];
    reversed.EvaluateInterleavedBytes(b, o, 2);
    EXPECT_EQ(o[0], 255);
    EXPECT_EQ(o[1], 0);

    // Output rounding: 0.5 -> 128, 0.998 -> 254; beyond the range: clamped.
    struct Case {
        double value;
        std::uint8_t byte;
    } cases[] = {{0.5, 128}, {0.998, 254}, {0.0, 0}, {1.0, 255}, {1.7, 255}, {-0.3, 0}};
    for (const Case& c : cases) {
        LinearCore scale({{c.value, c.value}}, {{0, 1}});  // every input byte maps to the value
        std::uint8_t x = 77, y = 0;
        scale.EvaluateInterleavedBytes(&x, &y, 1);
        EXPECT_EQ(y, c.byte) << c.value;
    }
}

TEST(MATH_FunctionCore, SmallAndLargeRunsWithSeveralChannels) {
    // Two inputs, three outputs; range [0 2] [0 4] [0 6] holds 1x, 2x and 3x the
    // sum of two inputs of [0 1].
    LinearCore f({{0, 1}, {0, 1}}, {{0, 2}, {0, 4}, {0, 6}});
    for (std::size_t count : {1u, 2u, 3u, 100u}) {
        std::vector<std::uint8_t> in(count * 2), out(count * 3);
        for (std::size_t j = 0; j < count; ++j) {
            in[2 * j] = static_cast<std::uint8_t>(j % 64);
            in[2 * j + 1] = static_cast<std::uint8_t>(3 * (j % 64));
        }
        f.EvaluateInterleavedBytes(in.data(), out.data(), count);
        for (std::size_t j = 0; j < count; ++j) {
            // (a + b) / 2 scaled back to 0..255, the same for every output.
            int expected = (in[2 * j] + in[2 * j + 1]) / 2;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(out[3 * j + k], expected) << count << " " << j << " " << k;
        }
    }
}

TEST(MATH_FunctionCore, PlanarBytesAreInterleavedAndSpreadBack) {
    LinearCore f({{0, 1}, {0, 1}}, {{0, 2}, {0, 4}});
    // Planes (a0 a1 a2)(b0 b1 b2) are the points (a0, b0), (a1, b1), (a2, b2).
    const std::uint8_t in[6] = {10, 20, 30, 50, 60, 70};
    std::uint8_t out[6] = {};
    f.EvaluateBytes(in, out, 3);
    const std::uint8_t expected[6] = {30, 40, 50, 30, 40, 50};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(MATH_FunctionCore, EvaluateClippedClampsBothSides) {
    LinearCore f({{0, 1}}, {{0, 1.5}, {0, 1.5}});
    double in[2] = {2, 0.5}, out[4];
    f.EvaluateClipped(in, out, 2);
    EXPECT_EQ(in[0], 1);  // the caller's input is clamped too
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 1.5);  // 2 x 1, clamped into the range
    EXPECT_EQ(out[2], 0.5);
    EXPECT_EQ(out[3], 1);
}

TEST(MATH_Function, HandlesShareTheCoreAndTheLastDeletesIt) {
    LinearCore::Alive() = 0;
    {
        MATH_Function empty;
        EXPECT_FALSE(empty.GetCore());
        MATH_Function nullCore(nullptr);
        EXPECT_FALSE(nullCore.GetCore());

        MATH_Function a(new LinearCore({{0, 1}}, {{0, 1}}));
        MATH_Function b = a;
        MATH_Function::CorePointer shared = a.GetCore();
        EXPECT_EQ(shared.get(), b.GetCore().get());
        EXPECT_EQ(shared.GetCount(), 3u);
        a.SetCore(new LinearCore({{0, 2}}, {{0, 1}}));
        EXPECT_EQ(LinearCore::Alive(), 2);
        EXPECT_NE(a.GetCore().get(), b.GetCore().get());
        b = a;
        EXPECT_EQ(LinearCore::Alive(), 2);  // still held by `shared`
        shared = MATH_Function::CorePointer();
        EXPECT_EQ(LinearCore::Alive(), 1);
    }
    EXPECT_EQ(LinearCore::Alive(), 0);
}

}  // namespace
