// Resource signatures: the bit layouts of the seven categories, their option
// bits, and the float narrowing beyond the float range.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourceSignatures.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

class ResourceSignatureTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text, uint32_t flags = 0) const { return doc.ParseObject(text.c_str(), flags); }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

int32_t CodeOf(const std::function<void()>& action, std::string* message = nullptr)
{
    try {
        action();
    } catch (const GLIB_Exception& e) {
        if (message)
            *message = e.GetNarrowMessage();
        return e.GetCode();
    }
    return 0;
}

TEST_F(ResourceSignatureTest, ExtGStatesShowWhichEntriesTheyHold)
{
    struct Case {
        const char* text;
        int32_t options;
        uint32_t signature;
    };
    const Case cases[] = {
        {"<< /LW 1 /LC 0 >>", CPDF_RCO_All, 0x20000140},
        {"<< /LW 7 /LC 2 /Type /ExtGState /CA 0.5 >>", CPDF_RCO_All, 0x20000140},
        {"<< /OP true /OPM 0 >>", CPDF_RCO_All, 0x20040C00},
        {"<< /OP false /OPM 1 /op true >>", CPDF_RCO_All, 0x20000000 + 0x400 + 0x800 + 0x80000 + 0x1000 + 0x100000},
        {"<< /D [[] 0] /Font [null 1] /FL 1 /HTP 1 /LJ 0 /ML 1 /RI /Perceptual /SA true /SM 0.1 >>", CPDF_RCO_All,
         0x20000000 + 0x2 + 0x4 + 0x8 + 0x20 + 0x80 + 0x200 + 0x2000 + 0x4000 + 0x8000},
        {"<< /HT /Default /LW 1 >>", CPDF_RCO_All & ~CPDF_RCO_Halftones, 0},
        {"<< /HT2 /Default /LW 1 >>", CPDF_RCO_All, 0x20000110},
        {"<< /BG2 /Default /TR /Identity /UCR /Default >>", CPDF_RCO_All, 0x20030001},
        {"<< /TR2 /Default >>", CPDF_RCO_All & ~CPDF_RCO_TransferFunctions, 0},
        {"<< /LW 1 >>", CPDF_RCO_All & ~CPDF_RCO_ExtGState, 0},
        {"<< >>", CPDF_RCO_ExtGState, 0x20000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPDF_ScanExtGState(Parse(c.text), c.options), c.signature) << c.text;
}

TEST_F(ResourceSignatureTest, ColourSpacesBySumOfColorantNames)
{
    EXPECT_EQ(CPDF_ColorSpaceSignature(3, 1, {"Cyan"}, CPDF_RCO_All), 0x44018B01u);
    EXPECT_EQ(CPDF_ColorSpaceSignature(4, 2, {"Cyan", "Magenta"}, CPDF_RCO_All), 0x45044802u);
    EXPECT_EQ(CPDF_ColorSpaceSignature(4, 2, {"Cyan", "Magenta"}, CPDF_RCO_All & ~CPDF_RCO_ColorSpace), 0u);
    EXPECT_EQ(CPDF_ColorSpaceSignature(-1, 0, {}, CPDF_RCO_All), 0u);
    EXPECT_EQ(CPDF_ColorSpaceSignature(11, 0, {}, CPDF_RCO_All), 0u);

    struct Case {
        const char* text;
        uint32_t signature;
    };
    const Case cases[] = {
        {"/DeviceCMYK", 0x41000004},
        {"[/DeviceRGB]", 0x43000003},
        {"[/Separation /Cyan /DeviceCMYK 1]", 0x44018B01},
        {"[/DeviceN [/Cyan /Magenta] /DeviceCMYK 1]", 0x45044802},
        {"[/Indexed [/Separation /Cyan /DeviceGray 1] 1 <00ff>]", 0x47018B01},
        {"[/Pattern /DeviceRGB]", 0x4B000003},
        {"/Pattern", 0x4B000000},
        {"[/Lab << /WhitePoint [1 1 1] >>]", 0x4A000003},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPDF_ScanColorSpaceResource(Parse(c.text), CPDF_RCO_ColorSpace), c.signature) << c.text;
    std::string message;
    EXPECT_EQ(CodeOf([&] { CPDF_ScanColorSpaceResource(Parse("/Foo"), CPDF_RCO_All); }, &message), 1128003);
    EXPECT_EQ(message, "Unknown ColorSpace: Foo");
    // A base space that refers back to itself ends as unreadable.
    const GLOB_Object indexed = Parse("[/Indexed null 1 <00>]", GLOB_IndirectArrays);
    indexed.GetImpl()->ArrayPut(indexed, 1, indexed);
    EXPECT_EQ(CodeOf([&] { CPDF_ScanColorSpaceResource(indexed, CPDF_RCO_All); }), 1128003);
    // Bytes above 0x7F count negatively.
    EXPECT_EQ(CPDF_NameByteSum("\xff" "A"), 64);
}

TEST_F(ResourceSignatureTest, FontsByTypeAndBaseFontBytes)
{
    struct Case {
        const char* text;
        uint32_t signature;
    };
    const Case cases[] = {
        {"<< /Type /Font /Subtype /Type3 >>", 0x68000000},
        {"<< /Type /Font /Subtype /Type3 /BaseFont /AB >>", 0x68000083},
        {"<< /Type /Font /Subtype /Type1 /BaseFont /AB >>", 0x61000083},
        {"<< /Type /Font /Subtype /TrueType /BaseFont /AB >>", 0x62000083},
        {"<< /Type /Font /Subtype /MMType1 >>", 0x64000000},
        {"<< /Type /Font /Subtype /Type0 >>", 0x70000000},
        {"<< /Type /Font /Subtype /CIDFontType0 >>", 0x60000000},
        {"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /A >>", 0x60000041},
        {"<< /Type /Font /Subtype /OpenType /BaseFont /A >>", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPDF_ScanFontResource(Parse(c.text), CPDF_RCO_All), c.signature) << c.text;
    EXPECT_EQ(CPDF_ScanFontResource(Parse(cases[0].text), CPDF_RCO_All & ~CPDF_RCO_Font), 0u);
}

TEST_F(ResourceSignatureTest, XObjectsBySubtypeAndObjectNumber)
{
    const GLOB_Object direct = Parse("<< /Subtype /Image >>");
    EXPECT_EQ(CPDF_ClassifyXObject(direct, CPDF_RCO_ImageXObject), 0xD7FFFFFFu);
    EXPECT_EQ(CPDF_ClassifyXObject(direct, CPDF_RCO_All & ~CPDF_RCO_ImageXObject), 0u);
    const GLOB_Object form = Parse("<< /Subtype /Form >>", GLOB_IndirectDicts);
    GLOB_ObjectId id;
    doc.GetImpl()->GetObjectId(id, form);
    EXPECT_EQ(CPDF_ClassifyXObject(form, CPDF_RCO_FormXObject), 0xC8000000u | static_cast<uint32_t>(id.m_Number));
    EXPECT_EQ(CPDF_ClassifyXObject(Parse("<< /Subtype /PS >>"), CPDF_RCO_PSXObject), 0xDFFFFFFFu);
    EXPECT_EQ(CPDF_ClassifyXObject(Parse("<< /Subtype (Image) >>"), CPDF_RCO_All), 0u);
    EXPECT_EQ(CPDF_ClassifyXObject(Parse("<< /Subtype /Group >>"), CPDF_RCO_All), 0u);
    EXPECT_EQ(CPDF_ClassifyXObject(Parse("<< >>"), CPDF_RCO_All), 0u);
}

TEST_F(ResourceSignatureTest, PropertiesByCountAndCrcOfKeysAndTexts)
{
    // CRC-16/ARC of "MCIDName" followed by "Mine"'s bytes, in key order.
    const uint32_t a = CPDF_ScanPropertiesResource(Parse("<< /Name /Mine /MCID 3 >>"), CPDF_RCO_All);
    const uint32_t b = CPDF_ScanPropertiesResource(Parse("<< /MCID 4 /Name (Mine) >>"), CPDF_RCO_All);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a >> 16, 2u);
    EXPECT_NE(a, CPDF_ScanPropertiesResource(Parse("<< /MCID 4 /Name /Yours >>"), CPDF_RCO_All));
    EXPECT_EQ(CPDF_ScanPropertiesResource(Parse("<< /Name /Mine >>"), CPDF_RCO_All & ~CPDF_RCO_Properties), 0u);
    EXPECT_EQ(CPDF_ScanPropertiesResource(Parse("<< >>"), CPDF_RCO_All), 0u);

    // 8192 entries wrap to the count bits of none.
    const GLOB_Object big = doc.NewDict();
    for (int i = 0; i < 8192; ++i)
        big.PutInteger("K" + std::to_string(i), i);
    EXPECT_EQ(CPDF_ScanPropertiesResource(big, CPDF_RCO_All) >> 16, 0u);
    EXPECT_LT(CPDF_ScanPropertiesResource(big, CPDF_RCO_All), 0x20000000u);
}

TEST_F(ResourceSignatureTest, ShadingsAndPatterns)
{
    const char* const axial = "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] /Function 1 >>";
    // 100 as a float is 0x42C80000: (0x480 + 0 + 0x42) & 0x7FF = 0x4C2; the
    // colour-space checksum 0 + 4 = 4 lands in bits 12-19.
    EXPECT_EQ(CPDF_ShadingSignature(Parse(axial)), 0x200000u + 0x4000 + 0x4C2);
    EXPECT_EQ(CPDF_ScanShadingResource(Parse(axial), CPDF_RCO_Shading), 0x80200000u + 0x4000 + 0x4C2);
    EXPECT_EQ(CPDF_ScanShadingResource(Parse(axial), CPDF_RCO_All & ~CPDF_RCO_Shading), 0u);
    const GLOB_Object extended =
        Parse("<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 0 0 100] /Extend [false true] >>");
    EXPECT_EQ(CPDF_ShadingSignature(extended), 0x300000u + 0x2000 + 0x800 + 0x4C2);
    // Other types: the object number when indirect, else the checksum.
    const GLOB_Object mesh = Parse("<< /ShadingType 4 /ColorSpace /DeviceRGB >>", GLOB_IndirectDicts);
    GLOB_ObjectId id;
    doc.GetImpl()->GetObjectId(id, mesh);
    EXPECT_EQ(CPDF_ShadingSignature(mesh), 0x400000u + static_cast<uint32_t>(id.m_Number));
    EXPECT_EQ(CPDF_ShadingSignature(Parse("<< /ShadingType 1 /ColorSpace /DeviceRGB >>")), 0x100000u + 5);

    struct Failure {
        const char* text;
        int32_t code;
        const char* message;
    };
    const Failure failures[] = {
        {"<< /ShadingType /Axial >>", 1128012, "ShadingType must be an Integer, found: Name"},
        {"<< /ColorSpace /DeviceRGB >>", 1128012, "Shading missing ShadingType entry"},
        {"[2]", 1128012, "A Shading must be a Stream or Dictionary, found: Array"},
        {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1] >>", 1128012,
         "Shading Coords must be an array of 4 numbers, found [ 0 0 1 ]"},
        {"<< /ShadingType 2 /Coords [0 0 1 1] >>", 1128003, "Unknown ColorSpace: null"},
    };
    for (const Failure& f : failures) {
        std::string message;
        EXPECT_EQ(CodeOf([&] { CPDF_ShadingSignature(Parse(f.text)); }, &message), f.code) << f.text;
        EXPECT_EQ(message, f.message);
    }

    const std::string shadingPattern = std::string("<< /PatternType 2 /Shading ") + axial + " >>";
    EXPECT_EQ(CPDF_ScanPatternResource(Parse(shadingPattern), CPDF_RCO_All), 0xA0800000u + 0x2044C2);
    // Steps 10 + 20 = 30 as a float is 0x41F00000.
    EXPECT_EQ(CPDF_ScanPatternResource(Parse("<< /PatternType 1 /PaintType 2 /XStep 10 /YStep 20 >>"), CPDF_RCO_All),
              0xA1000000u + 0x700000);
    EXPECT_EQ(CPDF_ScanPatternResource(Parse("<< /PatternType 1 /PaintType 1 /XStep 10 /YStep 20 >>"), CPDF_RCO_All),
              0xA1800000u + 0x700000);
    EXPECT_EQ(CPDF_ScanPatternResource(Parse(shadingPattern), CPDF_RCO_All & ~CPDF_RCO_Pattern), 0u);
    EXPECT_EQ(CodeOf([&] { CPDF_ScanPatternResource(Parse("<< /PatternType 3 >>"), CPDF_RCO_All); }), 1128013);
}

TEST_F(ResourceSignatureTest, CoordinatesBeyondTheFloatRangeSaturate)
{
    EXPECT_EQ(CPDF_FloatBits(1.0), 0x3F800000u);
    EXPECT_EQ(CPDF_FloatBits(1e300), CPDF_FloatBits(FLT_MAX));
    EXPECT_EQ(CPDF_FloatBits(-1e300), CPDF_FloatBits(-FLT_MAX));
    EXPECT_EQ(CPDF_FloatBits(HUGE_VAL), 0x7F800000u);
    const GLOB_Object far = Parse("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 0 0] >>");
    const GLOB_Object coords = far.Get("Coords");
    coords.GetImpl()->ArrayPut(coords, 0, doc.NewReal(1e300));
    coords.GetImpl()->ArrayPut(coords, 2, doc.NewReal(1e300));
    const uint32_t e = CPDF_FloatBits(FLT_MAX);
    EXPECT_EQ(CPDF_ShadingSignature(far), 0x200000u + 0x2000 + ((((e >> 12) & 0x7FF) + (e & 0x7FF) + (e >> 24)) & 0x7FF));
    const GLOB_Object tiling = Parse("<< /PatternType 1 /PaintType 1 /XStep 0 /YStep 0 >>");
    tiling.PutReal("XStep", 1e39);
    tiling.PutReal("YStep", 1e300);
    EXPECT_EQ(CPDF_ScanPatternResource(tiling, CPDF_RCO_All), 0xA1800000u + (CPDF_FloatBits(FLT_MAX) & 0x7FFFFF));
}

}  // namespace
