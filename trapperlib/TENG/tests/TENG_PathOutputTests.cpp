// Trap colours from engine tints: the float tints and painted bytes of a trap
// reach the graphics state as the colour utilities paint them.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_PathOutput.h"

namespace {

class TENG_ColourFromTintsTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    TENG_EngineParameters inks;
    std::vector<std::string>& names = inks.separationNames;
    std::vector<CPDF_ColorSpace>& spaces = inks.separationColorSpaces;
    std::vector<CPDF_Color>& colours = inks.separationRecipeColors;

    TENG_ColourFromTintsTest()
    {
        names = {"Cyan", "Magenta", "Yellow", "Black", "Spot1"};
        for (int i = 0; i < 4; ++i) {
            spaces.push_back(CPDF_ColorSpace::MakeDeviceCMYK());
            CPDF_Color c(4);
            c.SetComponent(i, 1.0);
            colours.push_back(c);
        }
        spaces.push_back(CPDF_ColorSpace(doc.ParseObject(
            "[/Separation /Spot1 /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] "
                 "/N 1 >>]",
            0)));
        colours.push_back(CPDF_Color(std::vector<double>{1.0}));
    }

    static std::string Paint(const CPDF_GraphicsState& state, bool fill)
    {
        const CPDF_ColorSpace& space = fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
        const CPDF_Color& colour = fill ? state.GetFillColor() : state.GetStrokeColor();
        std::ostringstream out;
        out << space.GetFamilyName();
        for (const std::string& name : space.GetColorantNames())
            out << " " << name;
        out << " (";
        for (int32_t i = 0; i < colour.GetNumComponents(); ++i)
            out << (i ? " " : "") << colour.GetComponent(i);
        out << ") op " << (fill ? state.GetFillOverprint() : state.GetStrokeOverprint());
        return out.str();
    }
};

TEST_F(TENG_ColourFromTintsTest, PaintedSeparationsBecomeTheStateColour)
{
    const struct {
        bool fill;
        int32_t separations;
        std::vector<float> tints;
        std::vector<uint8_t> painted;
        const char* expected;
    } cases[] = {
        {true, 5, {0.25f, 0.9f, 0.0f, 1.0f, 0.7f}, {1, 0, 0, 1, 0}, "DeviceCMYK (0.25 0 0 1) op 1"},
        {true, 5, {0.0f, 0.0f, 0.0f, 0.0f, 0.5f}, {0, 0, 0, 0, 1}, "Separation Spot1 (0.5) op 1"},
        {false, 5, {0.5f, 0.0f, 0.0f, 0.0f, 0.75f}, {1, 0, 0, 0, 1}, "DeviceN Cyan Spot1 (0.5 0.75) op 1"},
        // A count past the names is cut to them; tints out of range are
        // clamped, and one that is not a number paints 0.
        {true, 7, {0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f}, {0, 0, 0, 0, 1, 1, 1}, "Separation Spot1 (0.5) op 1"},
        {true, 5, {1.5f, NAN, 0.0f, 0.0f, 0.0f}, {1, 1, 0, 0, 0}, "DeviceN Cyan Magenta (1 0) op 1"},
    };
    for (const auto& c : cases) {
        CPDF_ResourcesDict resources(doc.ParseObject("<< >>", 0));
        CPDF_GraphicsState state;
        TENG_ColourFromTints(c.fill, inks, c.separations, c.tints.data(), c.painted.data(),
                             resources, state);
        EXPECT_EQ(Paint(state, c.fill), c.expected);
    }
}

TEST_F(TENG_ColourFromTintsTest, TooManyColorantsLeaveTheStateAlone)
{
    for (int i = 2; i <= 5; ++i) {
        names.push_back("Spot" + std::to_string(i));
        spaces.push_back(spaces.back());
        colours.push_back(colours.back());
    }
    const std::vector<std::string>& nine = names;
    const std::vector<float> tints(nine.size(), 0.5f);
    const std::vector<uint8_t> painted(nine.size(), 1);
    CPDF_ResourcesDict resources(doc.ParseObject("<< >>", 0));
    CPDF_GraphicsState state;
    const std::string before = Paint(state, true);
    try {
        TENG_ColourFromTints(true, inks, static_cast<int32_t>(nine.size()), tints.data(),
                             painted.data(), resources, state);
        ADD_FAILURE() << "nine colorants accepted";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128029);
    }
    EXPECT_EQ(Paint(state, true), before);
}

} // namespace
