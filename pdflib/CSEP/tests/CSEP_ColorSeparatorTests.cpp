// The colour separator's choice of converter, and the resource cache's names
// and walk.

#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CSEP/CSEP_ColorSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/tests/CSEP_SliceTestSupport.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

namespace {

class CSEP_ColorSeparatorTest : public CSEP_SliceTest {
protected:
    CSEP_ColorSeparator separator;
    void SetUp() override
    {
        CSEP_SliceTest::SetUp();
        separator.SetJobContext(context);
    }
    std::string Separation(const std::string& name)
    {
        return "[/Separation /" + name +
               " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>]";
    }
};

TEST_F(CSEP_ColorSeparatorTest, FamiliesSelectTheirConverters)
{
    // A new separator converts gray without a selection.
    CPDF_Color press(5);
    press.SetComponent(4, 0.9);
    CPDF_Color gray(1);
    gray.SetComponent(0, 0.25);
    separator.ConvertColor(gray, press, CPDF_GraphicsState());
    EXPECT_DOUBLE_EQ(press.GetComponent(3), 0.75);
    EXPECT_DOUBLE_EQ(press.GetComponent(4), 0.0);

    struct Case {
        std::string space;
        std::string converter;
    };
    const std::vector<Case> cases = {
        {"/DeviceCMYK", "CSEP_DeviceCMYKConverter"},
        {"/DeviceRGB", "CSEP_DeviceRGBConverter"},
        {"/DeviceGray", "CSEP_DeviceGrayConverter"},
        {Separation("All"), "CSEP_SeparationAllConverter"},
        {Separation("None"), "CSEP_SepNoneConverter"},
        {Separation("Spot"), "CSEP_SeparationConverter"},
        {Separation("Black"), "CSEP_SeparationConverter"},
        {"[/Indexed /DeviceRGB 0 <000000>]", "CSEP_NullConverter"},
        {"[/CalGray << /WhitePoint [0.9505 1 1.089] >>]", "CSEP_CIEBasedConverter - CalGray"},
        {"[/Lab << /WhitePoint [0.9505 1 1.089] >>]", "CSEP_CIEBasedConverter - Lab"},
        {"/Pattern", "CSEP_TilingPatternConverter"},
        {"[/Pattern /DeviceCMYK]", "CSEP_DeviceCMYKConverter"},
    };
    for (const Case& c : cases) {
        const CPDF_ColorSpace space(Parse(c.space));
        separator.SelectConverter(space);
        EXPECT_EQ(std::string(separator.GetConverter().GetName()), c.converter) << c.space;
        EXPECT_EQ(separator.GetColorSpace().GetFamily(), space.GetFamily()) << c.space;
    }
}

TEST_F(CSEP_ColorSeparatorTest, TheNullSpaceIsRefused)
{
    separator.SelectConverter(CPDF_ColorSpace(Parse("/DeviceCMYK")));
    CSEP_ExpectFailure([&] { separator.SelectConverter(CPDF_ColorSpace()); }, 1129002,
                       "Encountered illegal colorspace: ColorSpace: CPDF_CST_Null");
    EXPECT_EQ(std::string(separator.GetConverter().GetName()), "CSEP_DeviceCMYKConverter");
    EXPECT_EQ(separator.GetColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
}

TEST(CSEP_ResourceCache, NamesAndWalk)
{
    CSEP_ResourceCache cache;
    EXPECT_EQ(cache.MakeName(CSEP_RC_ColorSpace), "CS1");
    EXPECT_EQ(cache.MakeName(CSEP_RC_Form), "Fm1");
    EXPECT_EQ(cache.MakeName(CSEP_RC_Image), "Im1");
    EXPECT_EQ(cache.MakeName(CSEP_RC_Form), "Fm2");
    cache.ResetCounters();
    EXPECT_EQ(cache.MakeName(CSEP_RC_Form), "Fm1");

    for (const char* name : {"R2", "R10", "R1a"})
        cache.SetEntry(CSEP_RC_Font, name, CSEP_ResourceCache::Entry());
    CSEP_ResourceCache::Entry replaced;
    replaced.names = {"Fn9"};
    cache.SetEntry(CSEP_RC_Font, "R2", replaced);
    std::vector<std::string> walked;
    for (CSEP_ResourceCache::Iterator it = cache.Begin(CSEP_RC_Font); it.HasMore();) {
        std::string name;
        const CSEP_ResourceCache::Entry entry = it.Next(name);
        walked.push_back(name + (entry.names.empty() ? "" : ":" + entry.names[0]));
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"R10", "R1a", "R2:Fn9"}));
    EXPECT_FALSE(cache.Begin(CSEP_RC_Shading).HasMore());
    EXPECT_TRUE(cache.Find(CSEP_RC_Font, "R3") == cache.End(CSEP_RC_Font));
    EXPECT_FALSE(cache.Find(CSEP_RC_Font, "R1a") == cache.End(CSEP_RC_Font));

    CSEP_ResourceCache::Iterator end = cache.Begin(CSEP_RC_Shading);
    std::string name;
    VX_LogCapture log;
    EXPECT_THROW(end.Next(name), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"No more elements remaining"});
}

}  // namespace
