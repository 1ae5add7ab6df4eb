// The colour-space handle and core, the device families and Pattern.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <typeinfo>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Names = std::vector<std::string>;

class CPDF_ColorSpaceTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const char* text) const { return doc.ParseObject(text, 0); }
    CPDF_ColorSpace Space(const char* text) const { return CPDF_ColorSpace(Parse(text)); }
    static std::string Dumped(const CPDF_ColorSpace& space)
    {
        std::ostringstream out;
        space.Dump(out);
        return out.str();
    }
    static CPDF_Color Colour(std::vector<double> values) { return CPDF_Color(values); }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(CPDF_ColorSpaceTest, FamiliesOfNamesAndArrays)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"/DeviceCMYK", 0},   {"/DeviceGray", 1},     {"/DeviceRGB", 2},           {"[/DeviceRGB]", 2},
        {"[/Separation /A /DeviceGray << >>]", 3}, {"[/DeviceN [/A] /DeviceRGB << >>]", 4},
        {"[/ICCBased 5]", 5}, {"[/Indexed /DeviceRGB 1 <00>]", 6}, {"[/CalGray << >>]", 7},
        {"[/CalRGB << >>]", 8}, {"[/Lab << >>]", 9},     {"/Pattern", 10},            {"[/Pattern /DeviceRGB]", 10},
        {"[/G]", -1},         {"/RGB", -1},           {"/devicergb", -1},          {"[]", -1},
        {"[1]", -1},          {"(DeviceRGB)", -1},    {"<< /DeviceRGB 1 >>", -1},
    };
    for (const auto& [text, family] : cases)
        EXPECT_EQ(CPDF_ColorSpace::FamilyOfObject(Parse(text)), family) << text;
    EXPECT_EQ(CPDF_ColorSpace::FamilyOfObject(GLOB_Object()), -1);

    for (int32_t family = -1; family <= 10; ++family) {
        EXPECT_EQ(CPDF_ColorSpace::FamilyFromName(CPDF_ColorSpace::FamilyName(family)), family);
        EXPECT_EQ(CPDF_ColorSpace::FamilyNameOrNull(family), CPDF_ColorSpace::FamilyName(family));
    }
    EXPECT_EQ(CPDF_ColorSpace::FamilyName(-1), "null");
    VX_LogCapture log;
    EXPECT_THROW(CPDF_ColorSpace::FamilyName(11), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), Names{"Unexpected color space type: 11"});
}

TEST_F(CPDF_ColorSpaceTest, UnknownSpaceRaisesWithTheObjectAndItsName)
{
    struct Case {
        const char* text;
        const char* message;
        const wchar_t* parameter;
    };
    const Case cases[] = {
        {"/Foo", "Unknown ColorSpace: Foo", L"Foo"},
        {"[/Foo 1]", "Unknown ColorSpace: [ Foo 1 ]", L"Foo"},
        {"[1 /DeviceRGB]", "Unknown ColorSpace: [ 1 DeviceRGB ]", L""},
    };
    for (const Case& c : cases) {
        CPDF_ColorSpace space = CPDF_ColorSpace::MakeDeviceRGB();
        try {
            space = Space(c.text);
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128003);
            EXPECT_EQ(e.GetNarrowMessage(), c.message);
            ASSERT_EQ(e.GetParameterCount(), 1u);
            EXPECT_EQ(e.GetParameter(0), c.parameter);
        }
        EXPECT_EQ(space.GetFamily(), CPDF_CST_DeviceRGB) << "a failed build leaves the target alone";
    }
}

TEST_F(CPDF_ColorSpaceTest, ChecksHandTheReportToTheFamily)
{
    struct Case {
        const char* text;
        bool valid;
        const char* report;
    };
    const Case cases[] = {
        {"/DeviceGray", true, ""},
        {"[/DeviceGray]", true, ""},
        {"/DeviceCMYK", true, ""},
        {"[/DeviceGray 1]", false, "DeviceGray colorspace array must be of length 1, found array of length 2"},
        {"[/DeviceRGB /DeviceRGB]", false, "DeviceRGB colorspace array must be of length 1, found array of length 2"},
        {"/Foo", false, "Invalid color space name"},
        {"(DeviceRGB)", false, "Invalid color space name"},
        {"/Pattern", true, ""},
        {"[/Pattern]", true, ""},
        {"[/Pattern /DeviceCMYK]", true, ""},
        {"[/Pattern /Pattern]", false,
         "Pattern colorspace has invalid base colorspace: "
         "Pattern colorspace cannot have a base colorspace of type Pattern"},
        {"[/Pattern /DeviceRGB /DeviceRGB]", false, "Pattern colorspace array length must be 1 or 2, found 3"},
    };
    for (const Case& c : cases) {
        std::string report = "old";
        EXPECT_EQ(CPDF_ColorSpace::IsValid(Parse(c.text), &report), c.valid) << c.text;
        EXPECT_EQ(report, c.report) << c.text;
        EXPECT_EQ(CPDF_ColorSpace::IsValid(Parse(c.text), nullptr), c.valid) << c.text;
    }
}

TEST_F(CPDF_ColorSpaceTest, DeviceChecksOfEveryShape)
{
    struct Case {
        bool (*check)(const GLOB_Object&, std::string*);
        const char* text;
        const char* report;
    };
    const Case cases[] = {
        {CPDF_DeviceGrayColorSpace::IsValid, "/DeviceGrey",
         "DeviceGray colorspace name must be DeviceGray, found DeviceGrey"},
        {CPDF_DeviceGrayColorSpace::IsValid, "(DeviceGray)",
         "DeviceGray colorspace must be type Name or Array, found String"},
        {CPDF_DeviceRGBColorSpace::IsValid, "[/DeviceGray]", "DeviceRGB colorspace name must be DeviceRGB, found DeviceGray"},
        {CPDF_DeviceRGBColorSpace::IsValid, "[]", "DeviceRGB colorspace array must be of length 1, found array of length 0"},
        {CPDF_DeviceCMYKColorSpace::IsValid, "[1]", "DeviceCMYK colorspace name must be DeviceCMYK, found 1"},
        {CPDF_DeviceCMYKColorSpace::IsValid, "<< >>", "DeviceCMYK colorspace must be type Name or Array, found Dict"},
        {CPDF_PatternColorSpace::IsValid, "/DeviceRGB", "Pattern colorspace name must be Pattern, found DeviceRGB"},
        {CPDF_PatternColorSpace::IsValid, "5", "Pattern colorspace must be type Name or Array, found Integer"},
        {CPDF_PatternColorSpace::IsValid, "[/DeviceRGB /DeviceRGB]",
         "Pattern colorspace array entry 0 must be 'Pattern', found DeviceRGB"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_FALSE(c.check(Parse(c.text), &report)) << c.text;
        EXPECT_EQ(report, c.report) << c.text;
    }
    std::string report;
    EXPECT_FALSE(CPDF_DeviceGrayColorSpace::IsValid(GLOB_Object(), &report));
    EXPECT_EQ(report, "DeviceGray colorspace must be type Name or Array, found Null");

    // An unknown underlying space is reported with the exception's description.
    EXPECT_FALSE(CPDF_PatternColorSpace::IsValid(Parse("[/Pattern /Foo]"), &report));
    EXPECT_EQ(report.rfind("Pattern colorspace has invalid base colorspace: code = 1128003; "
                           "developer-speak message = 'Unknown ColorSpace: Foo'",
                           0),
              0u)
        << report;
}

TEST_F(CPDF_ColorSpaceTest, DeviceFamilies)
{
    struct Case {
        CPDF_ColorSpace space;
        int32_t components;
        CPDF_Color initial;
        bool converts;
        Names conversion;
    };
    const Case cases[] = {
        {CPDF_ColorSpace::MakeDeviceGray(), 1, Colour({0}), true, {"Black"}},
        {CPDF_ColorSpace::MakeDeviceRGB(), 3, Colour({0, 0, 0}), false, {}},
        {CPDF_ColorSpace::MakeDeviceCMYK(), 4, Colour({0, 0, 0, 1}), true, {"Cyan", "Magenta", "Yellow", "Black"}},
    };
    for (const Case& c : cases) {
        const std::string name = c.space.GetFamilyName();
        EXPECT_EQ(c.space.GetCore()->GetNumComponents(), c.components) << name;
        EXPECT_TRUE(c.space.GetInitialColor() == c.initial) << name;
        EXPECT_EQ(c.space.GetCore()->CanConvertToColorants(), c.converts) << name;
        if (c.converts) {
            EXPECT_EQ(c.space.GetConversionColorants(), c.conversion) << name;
        }
        EXPECT_EQ(c.space.GetColorantNames(), Names{}) << name;
        EXPECT_EQ(c.space.GetColorantIndex("Black"), -1) << name;
        EXPECT_FALSE(c.space.GetCore()->HasBaseColorSpace(nullptr)) << name;
        EXPECT_TRUE(c.space.GetBaseColorSpace().IsNull()) << name;
        EXPECT_EQ(Dumped(c.space), "ColorSpace: " + name);
        EXPECT_EQ(c.space.GetCore()->GetObject().GetNameValue(), name);
    }

    const CPDF_ColorSpace gray = CPDF_ColorSpace::MakeDeviceGray();
    EXPECT_DOUBLE_EQ(gray.ConvertToColorants(Colour({0.25})).GetComponent(0), 0.75);
    EXPECT_DOUBLE_EQ(gray.ConvertToColorants(Colour({1.2})).GetComponent(0), -0.2);
    const CPDF_Color cmyk = Colour({0.1, 0.2, 0.3, 0.4});
    EXPECT_TRUE(CPDF_ColorSpace::MakeDeviceCMYK().ConvertToColorants(cmyk) == cmyk);

    const CPDF_ColorSpace rgb = CPDF_ColorSpace::MakeDeviceRGB();
    for (auto&& call : {std::function<void()>([&] { rgb.ConvertToColorants(Colour({0, 0, 0})); }),
                        std::function<void()>([&] { rgb.GetConversionColorants(); })}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128004);
            EXPECT_EQ(e.GetNarrowMessage(), "No color conversion available");
        }
    }
}

TEST_F(CPDF_ColorSpaceTest, TypedCopiesOfTheWrongFamilyFailWithBadCast)
{
    const CPDF_ColorSpace rgb = Space("[/DeviceRGB]");
    EXPECT_EQ(rgb.GetDeviceRGBColorSpace().GetObject().GetType(), GLOB_TypeArray);
    EXPECT_THROW(rgb.GetDeviceGrayColorSpace(), std::bad_cast);
    EXPECT_THROW(rgb.GetPatternColorSpace(), std::bad_cast);
    EXPECT_THROW(CPDF_ColorSpace().GetDeviceRGBColorSpace(), std::bad_cast);
    EXPECT_EQ(CPDF_ColorSpace::MakePatternSpace().GetPatternColorSpace().GetFamilyName(), "Pattern");
    EXPECT_THROW(CPDF_ColorSpace::MakePatternSpace().GetLabColorSpace(), std::bad_cast);

    // A handle built from a family object copies it in place.
    const CPDF_ColorSpace copied(rgb.GetDeviceRGBColorSpace());
    EXPECT_EQ(copied.GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_TRUE(copied.GetCore()->GetObject() == rgb.GetCore()->GetObject());
}

TEST_F(CPDF_ColorSpaceTest, NullHandle)
{
    const CPDF_ColorSpace null;
    EXPECT_EQ(null.GetFamily(), CPDF_CST_Null);
    EXPECT_EQ(null.GetFamilyName(), "null");
    EXPECT_EQ(Dumped(null), "ColorSpace: CPDF_CST_Null");
    EXPECT_TRUE(null.MakeObject(nullptr).IsEmpty());
    EXPECT_EQ(null.MakeObject(&doc).GetType(), GLOB_TypeNull);
    EXPECT_TRUE(null.IsEqual(CPDF_ColorSpace()));
    EXPECT_FALSE(null.IsEqual(CPDF_ColorSpace::MakeDeviceGray()));

    const std::function<void()> queries[] = {
        [&] { null.GetCore(); },
        [&] { null.GetInitialColor(); },
        [&] { null.ConvertToColorants(CPDF_Color(1)); },
        [&] { null.GetConversionColorants(); },
        [&] { null.GetColorantNames(); },
        [&] { null.GetColorantIndex("Black"); },
        [&] { null.GetBaseColorSpace(); },
    };
    for (const auto& query : queries) {
        try {
            query();
            ADD_FAILURE() << "no exception";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128003);
        }
    }

    CPDF_ColorSpace assigned = CPDF_ColorSpace::MakeDeviceCMYK();
    assigned = null;
    EXPECT_TRUE(assigned.IsNull());
    CPDF_ColorSpace self = CPDF_ColorSpace::MakeDeviceCMYK();
    self = *&self;
    EXPECT_EQ(self.GetFamily(), CPDF_CST_DeviceCMYK);
    self.Reset();
    EXPECT_TRUE(self.IsNull());
}

TEST_F(CPDF_ColorSpaceTest, Equality)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"/DeviceRGB", "[/DeviceRGB]", true},
        {"/DeviceRGB", "/DeviceGray", false},
        {"[/CalRGB << /WhitePoint [1 1 1] >>]", "[/CalRGB << /WhitePoint [1 1 1] >>]", true},
        {"[/CalRGB << /WhitePoint [1 1 1] >>]", "[/CalRGB << /WhitePoint [1 1 0.9] >>]", false},
        {"/Pattern", "[/Pattern]", false},
        {"[/Pattern /DeviceGray]", "[/Pattern /DeviceGray]", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Space(c.a).IsEqual(Space(c.b)), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(Space(c.b).IsEqual(Space(c.a)), c.equal) << c.b << " " << c.a;
    }
    // A family object without an object equals one whose object is null.
    const CPDF_ColorSpace bare{CPDF_CalGrayColorSpace(GLOB_Object())};
    EXPECT_TRUE(bare.IsEqual(CPDF_ColorSpace{CPDF_CalGrayColorSpace(doc.NewNull())}));
    EXPECT_FALSE(bare.IsEqual(Space("[/CalGray << >>]")));
}

TEST_F(CPDF_ColorSpaceTest, PatternWithAndWithoutAnUnderlyingSpace)
{
    const CPDF_ColorSpace plain = CPDF_ColorSpace::MakePatternSpace();
    EXPECT_EQ(plain.GetCore()->GetNumComponents(), 0);
    EXPECT_EQ(plain.GetInitialColor().GetNumComponents(), 0);
    EXPECT_TRUE(plain.GetBaseColorSpace().IsNull());
    EXPECT_EQ(Dumped(plain), "ColorSpace: Pattern");
    // Without an underlying space there is nothing to convert: the answer is
    // false, and a caller that converts anyway gets the coded error.
    EXPECT_FALSE(plain.GetCore()->CanConvertToColorants());
    EXPECT_THROW(plain.ConvertToColorants(CPDF_Color(0)), CPDF_Exception);
    EXPECT_THROW(plain.GetConversionColorants(), CPDF_Exception);
    const CPDF_ColorSpace one = Space("[/Pattern]");
    EXPECT_FALSE(one.GetCore()->HasBaseColorSpace(nullptr));
    EXPECT_FALSE(one.GetCore()->CanConvertToColorants());

    const CPDF_ColorSpace cmyk = Space("[/Pattern /DeviceCMYK]");
    EXPECT_EQ(cmyk.GetCore()->GetNumComponents(), 4);
    EXPECT_TRUE(cmyk.GetInitialColor() == Colour({0, 0, 0, 1}));
    EXPECT_EQ(cmyk.GetBaseColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_TRUE(cmyk.GetCore()->CanConvertToColorants());
    EXPECT_EQ(cmyk.GetConversionColorants(), (Names{"Cyan", "Magenta", "Yellow", "Black"}));
    const CPDF_Color tints = Colour({0.1, 0.2, 0.3, 0.4});
    EXPECT_TRUE(cmyk.ConvertToColorants(tints) == tints);
    EXPECT_EQ(cmyk.GetColorantNames(), Names{});

    // Over a space that cannot convert, the Pattern space cannot either.
    EXPECT_FALSE(Space("[/Pattern /DeviceRGB]").GetCore()->CanConvertToColorants());
    EXPECT_EQ(Dumped(Space("[/Pattern /DeviceGray]")), "ColorSpace: Pattern[ ColorSpace: DeviceGray ]");

    CPDF_PatternColorSpace built(CPDF_ColorSpace::MakeDeviceGray());
    EXPECT_EQ(CPDF_ColorSpace(built).GetCore()->GetNumComponents(), 1);
    built.SetBaseColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    EXPECT_EQ(CPDF_ColorSpace(built).GetCore()->GetNumComponents(), 3);
    CPDF_PatternColorSpace named;
    named.SetBaseColorSpace(Space("/DeviceCMYK"));
    EXPECT_EQ(CPDF_ColorSpace(named).GetCore()->GetNumComponents(), 4);
    EXPECT_TRUE(CPDF_PatternColorSpace::IsValid(named.GetObject(), nullptr));

    // The array in a document gets its new element made in that document.
    const GLOB_Object inDoc = Parse("[/Pattern /DeviceGray]");
    CPDF_PatternColorSpace stored(inDoc);
    stored.SetBaseColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    EXPECT_TRUE(inDoc.GetAt(1).GetImpl() == doc.GetImpl());
    EXPECT_EQ(inDoc.GetAt(1).GetNameValue(), "DeviceCMYK");
}

TEST_F(CPDF_ColorSpaceTest, PatternLeadingBackToItselfEndsInACodedError)
{
    const GLOB_Object array = doc.NewArray(2, true);
    array.GetImpl()->ArrayPut(array, 0, doc.NewName("Pattern"));
    array.GetImpl()->ArrayPut(array, 1, array);
    const CPDF_ColorSpace loop(array);
    const std::function<void()> queries[] = {
        [&] { loop.GetCore()->GetNumComponents(); },
        [&] { loop.GetInitialColor(); },
        [&] { loop.GetColorantNames(); },
        [&] { loop.GetCore()->CanConvertToColorants(); },
        [&] { loop.ConvertToColorants(CPDF_Color(0)); },
        [&] { std::ostringstream out; loop.Dump(out); },
    };
    for (const auto& query : queries) {
        try {
            query();
            ADD_FAILURE() << "no exception";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128003);
        }
    }
    // The check looks one level down only: a Pattern below a Pattern.
    std::string report;
    EXPECT_FALSE(CPDF_ColorSpace::IsValid(array, &report));
    EXPECT_EQ(report,
              "Pattern colorspace has invalid base colorspace: "
              "Pattern colorspace cannot have a base colorspace of type Pattern");
}

TEST_F(CPDF_ColorSpaceTest, CoreXYZAndWhitePointChecks)
{
    struct Case {
        bool (*check)(const CPDF_Color&, std::string*);
        CPDF_Color colour;
        const char* report;
    };
    const Case cases[] = {
        {CPDF_ColorSpaceCore::IsValidXYZ, Colour({0.9505, 1, 1.089}), ""},
        {CPDF_ColorSpaceCore::IsValidXYZ, Colour({0.9505, -1, 1}),
         "Color in XYZ space should have nonnegative values, in component 1 found -1"},
        {CPDF_ColorSpaceCore::IsValidXYZ, Colour({1, 1}), "Color in XYZ space should have 3 components, found 2"},
        {CPDF_ColorSpaceCore::IsValidXYZ, Colour({-1, 1, 1, -2}),
         "Color in XYZ space should have 3 components, found 4\n"
         "Color in XYZ space should have nonnegative values, in component 0 found -1\n"
         "Color in XYZ space should have nonnegative values, in component 3 found -2"},
        {CPDF_ColorSpaceCore::IsValidWhitePoint, Colour({0.9505, 1, 1.089}), ""},
        {CPDF_ColorSpaceCore::IsValidWhitePoint, Colour({0.9505, 1.0001, 1.089}),
         "White point color in XYZ space should have Y = 1, found 1.0001"},
        {CPDF_ColorSpaceCore::IsValidWhitePoint, Colour({-1, 2, 0}),
         "Color in XYZ space should have nonnegative values, in component 0 found -1"},
    };
    for (const Case& c : cases) {
        std::string report = "old";
        EXPECT_EQ(c.check(c.colour, &report), *c.report == '\0') << c.report;
        EXPECT_EQ(report, c.report);
    }
}

TEST_F(CPDF_ColorSpaceTest, MakeObjectCopiesIntoAnotherDocumentOnly)
{
    const CPDF_ColorSpace gray = CPDF_ColorSpace::MakeDeviceGray();
    const GLOB_Object own = gray.GetCore()->GetObject();
    EXPECT_TRUE(gray.MakeObject(nullptr) == own);
    const GLOB_Object copied = gray.MakeObject(&doc);
    EXPECT_TRUE(copied.GetImpl() == doc.GetImpl());
    EXPECT_EQ(copied.GetNameValue(), "DeviceGray");

    // An indirect object of the document itself is handed back; a direct one is copied.
    const GLOB_Object indirect = doc.NewArray(1, true);
    indirect.GetImpl()->ArrayPut(indirect, 0, doc.NewName("DeviceRGB"));
    EXPECT_TRUE(CPDF_ColorSpace(indirect).MakeObject(&doc) == indirect);
    const GLOB_Object direct = Parse("[/DeviceRGB]");
    const GLOB_Object copy = CPDF_ColorSpace(direct).MakeObject(&doc);
    EXPECT_TRUE(GLOB_Object::CompareDeep(copy, direct));
    copy.GetImpl()->ArrayPut(copy, 0, doc.NewName("DeviceGray"));
    EXPECT_EQ(direct.GetAt(0).GetNameValue(), "DeviceRGB");
}

TEST_F(CPDF_ColorSpaceTest, CopiesAreIndependentValues)
{
    CPDF_ColorSpace a = Space("[/Pattern /DeviceGray]");
    const CPDF_ColorSpace b = a;
    a = CPDF_ColorSpace::MakeDeviceRGB();
    EXPECT_EQ(b.GetFamily(), CPDF_CST_Pattern);
    EXPECT_EQ(b.GetCore()->GetNumComponents(), 1);
    EXPECT_EQ(a.GetFamily(), CPDF_CST_DeviceRGB);
}

}  // namespace
