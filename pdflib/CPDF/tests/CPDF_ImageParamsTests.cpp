// Image parameters: the checker's messages, PDF defaults and default decode
// ranges, detaching on the first change, and writing into other documents.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

class CPDF_ImageParamsTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    static std::vector<double> Pairs(const CPDF_DecodeArray& decode)
    {
        std::vector<double> values;
        for (int32_t i = 0; i < decode.GetNumPairs(); ++i) {
            values.push_back(decode.GetLow(i));
            values.push_back(decode.GetHigh(i));
        }
        return values;
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

struct ValidateCase {
    const char* dict;
    // The expected report; a line ending in '*' only has to start the report's line.
    std::vector<std::string> lines;
};

TEST_F(CPDF_ImageParamsTest, ValidateReportsEveryProblemInKeyOrder)
{
    const ValidateCase cases[] = {
        {"[1 2]", {"Image parameters must be a Dictionary, found Array"}},
        {"<< /Width 1 /Height 1 /ImageMask true >>", {}},
        {"<< /Width 1 /Height 1 /ImageMask true /Decode [1 0 0 1] >>", {}},
        {"<< /Width 0 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Decode [0 1 0 1 0 1] "
         "/Intent /Perceptual /Interpolate true >>",
         {}},
        {"<< /Width 10 /Height 10 /BitsPerComponent 8 /ImageMask 5 >>",
         {"Imagemask flag must be Boolean, found Integer",
          "Image parameters missing both ColorSpace and ImageMask keys.One of these keys must be present."}},
        {"<< /ColorSpace /DeviceGray >>",
         {"Image parameters missing width.", "Image parameters missing height.",
          "Image parameters missing BitsPerComponent."}},
        {"<< /Height -2 /Width /A /BitsPerComponent 3 /ColorSpace /DeviceRGB /Decode [0 1] /Intent 5 "
         "/Interpolate 1 >>",
         {"Image width must be an Integer, found Name", "Image height must be non-negative, found -2",
          "Image bits per component must be 1, 2, 4, or 8. Found 3",
          "Image has bad decode array: Image decode arrray dimension (1) must match colorspace dimension (3)",
          "Image render intent must be a Name, found Integer",
          "Image interpolate flag must be a Boolean, found Integer"}},
        {"<< /Width -1 /Height 2.5 /BitsPerComponent 1.0 /ColorSpace /DeviceGray >>",
         {"Image width must be non-negative, found -1", "Image height must be an Integer, found Real",
          "Image BitsPerComponent must be an Integer, found Real"}},
        {"<< /Width 1 /Height 1 /ImageMask true /BitsPerComponent 8 /ColorSpace /DeviceGray /Decode [0 1 0 1] >>",
         {"If specified, image BitsPerComponent must be 1 for image masks, found 8",
          "Image parameters specify a ColorSpace and set ImageMask flag to 'true'.  These settings are mutually "
          "exclusive"}},
        {"<< /Width 1 /Height 1 /ImageMask false /BitsPerComponent 8 >>",
         {"Image parameters missing ColorSpace key and specifies ImageMask is 'false'.  Either ColorSpace must be "
          "present or ImageMask must be 'true'."}},
        {"<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /Foo /Decode [0 1 0] >>",
         {"Image has invalid colorspace: *", "Image has bad decode array: *"}},
        {"<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace [/Pattern] /Decode [0 /x] >>",
         {"Image has bad decode array: *"}},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.dict);
        std::string report = "stale";
        const bool valid = CPDF_ImageParams::Validate(Parse(c.dict), &report);
        EXPECT_EQ(valid, c.lines.empty());
        std::vector<std::string> got;
        size_t start = 0;
        while (!report.empty() && start <= report.size()) {
            size_t end = report.find('\n', start);
            if (end == std::string::npos)
                end = report.size();
            got.push_back(report.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_EQ(got.size(), c.lines.size()) << report;
        for (size_t i = 0; i < got.size(); ++i) {
            const std::string& want = c.lines[i];
            if (!want.empty() && want.back() == '*')
                EXPECT_EQ(got[i].rfind(want.substr(0, want.size() - 1), 0), 0u) << got[i];
            else
                EXPECT_EQ(got[i], want);
        }
    }
    EXPECT_TRUE(CPDF_ImageParams::Validate(Parse("<< /Width 1 /Height 1 /ImageMask true >>"), nullptr));
}

TEST_F(CPDF_ImageParamsTest, ReadsDefaultsAndFailsWithoutBitsPerComponent)
{
    const CPDF_ImageParams mask(Parse("<< /Width 4 /Height 2 /ImageMask true >>"));
    EXPECT_EQ(mask.GetWidth(), 4);
    EXPECT_EQ(mask.GetHeight(), 2);
    EXPECT_TRUE(mask.IsImageMask());
    EXPECT_EQ(mask.GetBitsPerComponent(), 1);
    EXPECT_EQ(Pairs(mask.GetDecode()), (std::vector<double>{0, 1}));
    EXPECT_EQ(mask.GetIntent(), "RelativeColorimetric");
    EXPECT_EQ(mask.GetIntentCode(), CPDF_RI_RelativeColorimetric);
    EXPECT_FALSE(mask.GetInterpolate());
    EXPECT_FALSE(mask.HasColorKeyMask());
    EXPECT_FALSE(mask.HasMaskStream());

    const CPDF_ImageParams image(Parse("<< /Width 4 /Height 2 /ImageMask 1 /Interpolate 1 /Intent /Vivid "
                                       "/Mask [0 1] /ColorSpace /DeviceGray >>"));
    EXPECT_FALSE(image.IsImageMask());
    EXPECT_FALSE(image.GetInterpolate());
    EXPECT_EQ(image.GetIntentCode(), CPDF_RI_Unknown);
    EXPECT_TRUE(image.HasColorKeyMask());
    try {
        image.GetBitsPerComponent();
        FAIL() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128009);
        EXPECT_EQ(e.GetNarrowMessage(), "missing BitsPerComponent");
    }
    EXPECT_EQ(CPDF_ImageParams::IntentNameFromCode(2), "Perceptual");
    EXPECT_EQ(CPDF_ImageParams::IntentNameFromCode(7), "");
    EXPECT_EQ(CPDF_ImageParams::IntentCodeFromName("Saturation"), CPDF_RI_Saturation);
}

TEST_F(CPDF_ImageParamsTest, DefaultDecodeRangesPerFamily)
{
    const GLOB_Object icc =
        doc.NewStream(GLOB_StreamData(std::string("profile")), Parse("<< /N 3 /Range [0 2 -1 1 0 0.5] >>"));
    const GLOB_Object iccSpace = GLOB_ObjectVector{doc.NewName("ICCBased"), icc}.MakeArray(&doc);
    const GLOB_Object iccNoRange = GLOB_ObjectVector{
        doc.NewName("ICCBased"), doc.NewStream(GLOB_StreamData(std::string("p")), Parse("<< /N 1 >>"))}
                                       .MakeArray(&doc);
    struct Case {
        std::string space;
        GLOB_Object spaceObject;
        int32_t bits;
        std::vector<double> want;
    };
    const Case cases[] = {
        {"/DeviceRGB", {}, 8, {0, 1, 0, 1, 0, 1}},
        {"/DeviceCMYK", {}, 8, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"[/Indexed /DeviceRGB 255 <000000>]", {}, 8, {0, 255}},
        {"[/Indexed /DeviceRGB 15 <000000>]", {}, 4, {0, 15}},
        {"[/Indexed /DeviceGray 1 <00>]", {}, 1000, {0, std::ldexp(1.0, 64) - 1}},
        {"[/Lab << /WhitePoint [0.9 1 0.8] /Range [-50 50 -20 30] >>]", {}, 8, {0, 100, -50, 50, -20, 30}},
        {"[/Lab << /WhitePoint [0.9 1 0.8] >>]", {}, 8, {0, 100, -100, 100, -100, 100}},
        {"[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]", {}, 8, {0, 1}},
        {"", iccSpace, 8, {0, 2, -1, 1, 0, 0.5}},
        {"", iccNoRange, 8, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        const GLOB_Object dict = Parse("<< /Width 1 /Height 1 /BitsPerComponent " + std::to_string(c.bits) + " >>");
        dict.PutCopied("ColorSpace", c.space.empty() ? c.spaceObject : Parse(c.space));
        try {
            EXPECT_EQ(Pairs(CPDF_ImageParams(dict).GetDecode()), c.want);
        } catch (const GLIB_Exception& e) {
            ADD_FAILURE() << e.GetNarrowMessage();
        }
    }
    // A Decode entry is read as it stands.
    EXPECT_EQ(Pairs(CPDF_ImageParams(Parse("<< /ColorSpace /DeviceRGB /Decode [1 0] >>")).GetDecode()),
              (std::vector<double>{1, 0}));
    try {
        CPDF_ImageParams(Parse("<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /Pattern >>")).GetDecode();
        FAIL() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128003);
        EXPECT_EQ(e.GetNarrowMessage().rfind("Encountered Invalid image colorspace: ", 0), 0u);
        EXPECT_EQ(e.GetParameter(0), L"Pattern");
    }
}

TEST_F(CPDF_ImageParamsTest, SettersDetachAndNeverChangeTheImage)
{
    const std::string source = "<< /Type /XObject /Subtype /Image /Filter /FlateDecode /Width 5 /Height 6 "
                               "/ImageMask true /Decode [1 0] /Intent /Saturation /Private 1 >>";
    using Setter = std::function<void(CPDF_ImageParams&)>;
    const Setter setters[] = {
        [](CPDF_ImageParams& p) { p.SetWidth(9); },
        [](CPDF_ImageParams& p) { p.SetHeight(9); },
        [](CPDF_ImageParams& p) { p.SetBitsPerComponent(1); },
        [](CPDF_ImageParams& p) { p.SetDecode(CPDF_DecodeArray()); },
        [](CPDF_ImageParams& p) { p.RemoveDecode(); },
        [](CPDF_ImageParams& p) { p.SetIntent(CPDF_RI_Perceptual); },
        [](CPDF_ImageParams& p) { p.SetIntentName("Other"); },
        [](CPDF_ImageParams& p) { p.SetInterpolate(true); },
        [](CPDF_ImageParams& p) { p.SetImageMask(false); },
        [](CPDF_ImageParams& p) { p.SetColorSpace(CPDF_ColorSpace::MakeDeviceRGB()); },
        [](CPDF_ImageParams& p) { p.SetColorSpaceAndDecode(CPDF_ColorSpace::MakeDeviceCMYK(), CPDF_DecodeArray(4)); },
    };
    int index = 0;
    for (const Setter& set : setters) {
        SCOPED_TRACE(index++);
        const GLOB_Object image = Parse(source);
        const GLOB_Object before = doc.CopyObject(image, true);
        CPDF_ImageParams params(image);
        set(params);
        EXPECT_TRUE(GLOB_Object::CompareDeep(image, before));
        // Reads come from the own dictionary: normalised, without the image's other entries.
        EXPECT_FALSE(params.GetEntry("Filter", nullptr));
        EXPECT_FALSE(params.GetEntry("Private", nullptr));
        EXPECT_FALSE(params.GetDict() == image);
        EXPECT_TRUE(params.GetEntry("BitsPerComponent", nullptr));
        EXPECT_EQ(params.GetDict().GetDoc().GetImpl(), doc.GetImpl());
    }

    // Detaching copies Mask and reals for Decode; later changes stay in the own dictionary.
    const GLOB_Object image = Parse("<< /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                                    "/Mask [1 2 3 4 5 6] /Decode [0 1 0 1 0 1] >>");
    CPDF_ImageParams params(image);
    const CPDF_ImageParams shared = params;
    params.SetColorSpace(CPDF_ColorSpace::MakeDeviceGray());
    EXPECT_TRUE(params.HasColorKeyMask());
    EXPECT_EQ(params.GetDict().Get("Decode").GetAt(0).GetType(), GLOB_TypeReal);
    // A changed colour space leaves Decode alone, even with another component count.
    EXPECT_EQ(params.GetDecode().GetNumPairs(), 3);
    EXPECT_EQ(shared.GetColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    params.SetWidth(7);
    EXPECT_EQ(params.GetWidth(), 7);
    EXPECT_EQ(image.GetInteger("Width", 0), 2);
}

TEST_F(CPDF_ImageParamsTest, ImageMaskSwitchesAndConstructors)
{
    CPDF_ImageParams mask(3, 4);
    EXPECT_TRUE(mask.IsImageMask());
    EXPECT_EQ(mask.GetBitsPerComponent(), 1);
    EXPECT_FALSE(mask.GetEntry("ColorSpace", nullptr));
    mask.SetImageMask(false);
    EXPECT_FALSE(mask.GetEntry("ImageMask", nullptr));
    EXPECT_EQ(mask.GetColorSpace().GetFamily(), CPDF_CST_DeviceGray);
    EXPECT_EQ(mask.GetBitsPerComponent(), 1);

    CPDF_ImageParams image(Parse("<< /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [0 1 0 1 0 1] >>"));
    image.SetImageMask(true);
    EXPECT_TRUE(image.IsImageMask());
    EXPECT_FALSE(image.GetEntry("ColorSpace", nullptr));
    EXPECT_FALSE(image.GetEntry("Mask", nullptr));
    EXPECT_EQ(image.GetBitsPerComponent(), 1);

    const CPDF_ImageParams gray;
    EXPECT_EQ(gray.GetWidth(), 1);
    EXPECT_EQ(gray.GetBitsPerComponent(), 1);
    EXPECT_EQ(gray.GetColorSpace().GetFamily(), CPDF_CST_DeviceGray);

    const CPDF_ImageParams cmyk(5, 6, 8, CPDF_ColorSpace::MakeDeviceCMYK());
    EXPECT_EQ(cmyk.GetHeight(), 6);
    EXPECT_EQ(cmyk.GetBitsPerComponent(), 8);
    EXPECT_EQ(cmyk.GetDecode().GetNumPairs(), 4);
    EXPECT_TRUE(CPDF_ImageParams::Validate(cmyk.GetDict(), nullptr));

    CPDF_ImageParams intent;
    intent.SetIntent(static_cast<CPDF_RenderingIntent>(7));
    EXPECT_EQ(intent.GetIntent(), "");
}

TEST_F(CPDF_ImageParamsTest, WriteToOtherDocumentReplacesOnlyParameterEntries)
{
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object source = Parse("<< /Width 3 /Height 4 /BitsPerComponent 4 /ColorSpace [/Indexed /DeviceRGB 1 "
                                     "<000000FFFFFF>] /Mask [0 0] /Decode [0 15] /Intent /Perceptual >>");
    const GLOB_Object target =
        other.ParseObject("<< /ImageMask true /Interpolate true /Filter /DCTDecode /Width 1 >>", 0);
    CPDF_ImageParams(source).WriteTo(target);
    const GLOB_Object want =
        other.ParseObject("<< /Filter /DCTDecode /Width 3 /Height 4 /BitsPerComponent 4 "
                          "/ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>] /Mask [0 0] /Decode [0.0 15.0] "
                          "/Intent /Perceptual >>",
                          0);
    EXPECT_TRUE(GLOB_Object::CompareDeep(target, want)) << target;
    EXPECT_EQ(target.Get("ColorSpace").GetDoc().GetImpl(), other.GetImpl());

    // An image mask without BitsPerComponent writes 1 and clears colour entries.
    const GLOB_Object stale = other.ParseObject("<< /ColorSpace /DeviceRGB /Mask [0 0] /Decode [0 1] >>", 0);
    CPDF_ImageParams(Parse("<< /Width 2 /Height 2 /ImageMask true /Interpolate true >>")).WriteTo(stale);
    EXPECT_TRUE(GLOB_Object::CompareDeep(
        stale, other.ParseObject("<< /Width 2 /Height 2 /ImageMask true /BitsPerComponent 1 /Interpolate true >>", 0)))
        << stale;
}

} // namespace
