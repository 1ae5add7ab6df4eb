// Document-model utilities, the content-operator lookups, validation reports,
// form XObject views and marks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF_TestStreams.h"
#include "CPDF_TestTrees.h"
#include "GLIB/GLIB_Exception.h"

namespace {

TEST(CPDF_ContentOperatorTest, TextAndCodeLookups)
{
    // A code lookup before any text lookup builds the tables too.
    EXPECT_STREQ(CPDF_GetContentOperatorName(75), "Print");
    EXPECT_STREQ(CPDF_GetContentOperatorName(23), "F");
    EXPECT_STREQ(CPDF_GetContentOperatorName(22), "f");
    EXPECT_STREQ(CPDF_GetContentOperatorName(0), "b");
    const std::pair<const char*, int> cases[] = {{"BDC", 4}, {"DumpGS", 74}, {"Print", 75}, {"T*", 66}, {"'", 72},
                                                 {"\"", 73}, {"F", 23},      {"f", 22},     {"b*", 2},  {"SCN", 52},
                                                 {"", -1},   {"BDCX", -1},   {"bdc", -1},   {"f ", -1}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(CPDF_GetContentOperatorCode(name), code) << name;
    for (int code = 0; code < 76; ++code)
        EXPECT_EQ(CPDF_GetContentOperatorCode(CPDF_GetContentOperatorName(code)), code);
}

// The named codes the readers of content act on are the codes of their texts.
TEST(CPDF_ContentOperatorTest, NamedCodesAreThoseOfTheirTexts)
{
    using namespace CPDF_ContentOperatorCodes;
    const std::pair<int, const char*> cases[] = {
        {kOp_b, "b"},   {kOp_B, "B"},     {kOp_bStar, "b*"}, {kOp_BStar, "B*"},  {kOp_BDC, "BDC"}, {kOp_BMC, "BMC"},
        {kOp_BT, "BT"}, {kOp_BX, "BX"},   {kOp_d0, "d0"},    {kOp_d1, "d1"},     {kOp_Do, "Do"},   {kOp_DP, "DP"},
        {kOp_EMC, "EMC"}, {kOp_ET, "ET"}, {kOp_EX, "EX"},    {kOp_f, "f"},       {kOp_F, "F"},     {kOp_fStar, "f*"},
        {kOp_ID, "ID"}, {kOp_MP, "MP"},   {kOp_n, "n"},      {kOp_s, "s"},       {kOp_S, "S"},     {kOp_sh, "sh"},
        {kOp_Tj, "Tj"}, {kOp_TJ, "TJ"},   {kOp_W, "W"},      {kOp_WStar, "W*"},  {kOp_Quote, "'"}, {kOp_DoubleQuote, "\""}};
    for (const auto& [code, text] : cases)
        EXPECT_STREQ(CPDF_GetContentOperatorName(code), text) << code;
}

TEST(CPDF_UtilsTest, PaintingOperators)
{
    struct Case {
        const char* op;
        bool fills, strokes;
        const char* fillOnly;
        const char* strokeOnly;
    };
    const Case cases[] = {{"b", true, true, "f", "s"},    {"B", true, true, "f", "S"},   {"b*", true, true, "f*", "s"},
                          {"B*", true, true, "f*", "S"},  {"f", true, false, "f", "f"},  {"F", true, false, "F", "F"},
                          {"f*", true, false, "f*", "f*"}, {"s", false, true, "s", "s"}, {"S", false, true, "S", "S"},
                          {"n", false, false, "n", "n"},   {"re", false, false, "re", "re"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const int32_t code = CPDF_GetContentOperatorCode(c.op);
        EXPECT_EQ(CPDF_IsFillOperator(code), c.fills);
        EXPECT_EQ(CPDF_IsStrokeOperator(code), c.strokes);
        EXPECT_STREQ(CPDF_GetContentOperatorName(CPDF_FillOnlyOperator(code)), c.fillOnly);
        EXPECT_STREQ(CPDF_GetContentOperatorName(CPDF_StrokeOnlyOperator(code)), c.strokeOnly);
    }
}

TEST(CPDF_UtilsTest, TextRenderModes)
{
    struct Row {
        bool fills, strokes, clips;
        int32_t withoutFill, withoutStroke, withoutClip;
    };
    const Row rows[8] = {{true, false, false, 3, 0, 0},  {false, true, false, 1, 3, 1}, {true, true, false, 1, 0, 2},
                         {false, false, false, 3, 3, 3}, {true, false, true, 7, 4, 0},  {false, true, true, 5, 7, 1},
                         {true, true, true, 5, 4, 2},    {false, false, true, 7, 7, 3}};
    for (int32_t mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(mode);
        const Row& r = rows[mode];
        EXPECT_EQ(CPDF_RenderModeFills(mode), r.fills);
        EXPECT_EQ(CPDF_RenderModeStrokes(mode), r.strokes);
        EXPECT_EQ(CPDF_RenderModeClips(mode), r.clips);
        EXPECT_EQ(CPDF_RenderModeWithoutFill(mode), r.withoutFill);
        EXPECT_EQ(CPDF_RenderModeWithoutStroke(mode), r.withoutStroke);
        EXPECT_EQ(CPDF_RenderModeWithoutClip(mode), r.withoutClip);
    }
    for (int32_t mode : {-1, 8}) {
        EXPECT_FALSE(CPDF_RenderModeFills(mode) || CPDF_RenderModeStrokes(mode) || CPDF_RenderModeClips(mode));
        EXPECT_EQ(CPDF_RenderModeWithoutFill(mode), mode);
        EXPECT_EQ(CPDF_RenderModeWithoutClip(mode), mode);
    }
}

TEST(CPDF_UtilsTest, ExtendToInteger16Limit)
{
    EXPECT_EQ(CPDF_ExtendToInteger16Limit({5, 7}, {1, 0}), GRPH_Point(32767, 7));
    EXPECT_EQ(CPDF_ExtendToInteger16Limit({5, 7}, {-0.5, -2}), GRPH_Point(-32768, -32768));
}

TEST(CPDF_UtilsTest, RectanglesAndMatricesAsArrays)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object rect = CPDF_NewRectArray(doc, GRPH_Rect(0, 0, 612.5, 792));
    EXPECT_EQ(rect.GetAt(0).GetType(), GLOB_TypeReal);
    EXPECT_TRUE(CPDF_IsRectArray(rect));
    EXPECT_EQ(CPDF_ArrayToRect(rect), GRPH_Rect(0, 0, 612.5, 792));
    const GRPH_Matrix m(1, 2, 3, 4, 5.5, -6);
    const GRPH_Matrix read = CPDF_ArrayToMatrix(CPDF_NewMatrixArray(doc, m));
    EXPECT_TRUE(read.a == 1 && read.b == 2 && read.c == 3 && read.d == 4 && read.e == 5.5 && read.f == -6);

    GLOB_ObjectVector three{doc.NewInteger(0), doc.NewInteger(0), doc.NewInteger(612)};
    EXPECT_FALSE(CPDF_IsRectArray(three.MakeArray(&doc)));
    GLOB_ObjectVector withName = three;
    withName.push_back(doc.NewName("x"));
    EXPECT_FALSE(CPDF_IsRectArray(withName.MakeArray(&doc)));
    GLOB_ObjectVector integers = three;
    integers.push_back(doc.NewInteger(792));
    EXPECT_TRUE(CPDF_IsRectArray(integers.MakeArray(&doc)));
    EXPECT_EQ(CPDF_ArrayToRect(integers.MakeArray(&doc)), GRPH_Rect(0, 0, 612, 792));
    EXPECT_FALSE(CPDF_IsRectArray(GLOB_Object()));
}

TEST(CPDF_UtilsTest, CheckNumberArrayReportsEachProblem)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_ObjectVector mixed{doc.NewInteger(1), doc.NewName("a"), doc.NewString("b")};
    GLOB_ObjectVector numbers{doc.NewInteger(1), doc.NewReal(2.5), doc.NewInteger(3)};
    struct Case {
        GLOB_Object object;
        int32_t length;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {doc.NewDict(), -1, false, "Expected type Array, found Dict"},
        {GLOB_Object(), -1, false, "Expected type Array, found Null"},
        {numbers.MakeArray(&doc), 4, false, "Expected Array of length 4, found 3"},
        {mixed.MakeArray(&doc), -1, false,
         "Expected array entry 1 to be a number, found Name\nExpected array entry 2 to be a number, found String"},
        {numbers.MakeArray(&doc), 3, true, ""},
        {doc.NewArray(), -1, true, ""},
    };
    for (const Case& c : cases) {
        std::string text = "left over";
        EXPECT_EQ(CPDF_CheckNumberArray(c.object, c.length, &text), c.ok);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(CPDF_CheckNumberArray(c.object, c.length, nullptr), c.ok);
    }
}

TEST(CPDF_UtilsTest, RemapRange)
{
    double values[] = {0, 99, 5, 99, 10};
    CPDF_RemapRange(values, 0, 10, 100, 200, 3, 2);
    EXPECT_THAT(values, ::testing::ElementsAre(100, 99, 150, 99, 200));
    // An empty source range maps onto the start of the target range.
    double flat[] = {3, 4};
    CPDF_RemapRange(flat, 3, 3, 0, 1, 2, 1);
    EXPECT_THAT(flat, ::testing::ElementsAre(0, 0));
    CPDF_RemapRange(flat, 0, 1, 5, 6, 0, 1);
    EXPECT_THAT(flat, ::testing::ElementsAre(0, 0));
}

TEST(CPDF_ValidationReportTest, MessagesAreLinesAndReplaceTheTarget)
{
    std::string target = "old text";
    {
        CPDF_ValidationReport report(&target);
        report.AddMessage("a") << 1;
        report.AddMessage("b");
        report.AddMessage("c");
        EXPECT_FALSE(report.IsEmpty());
    }
    EXPECT_EQ(target, "a1\nb\nc");
    { CPDF_ValidationReport report(&target); }
    EXPECT_EQ(target, "");
    CPDF_ValidationReport verdictOnly(nullptr);
    EXPECT_TRUE(verdictOnly.IsEmpty());
    // A message left empty leaves no empty line behind.
    {
        CPDF_ValidationReport report(&target);
        report.AddMessage("a");
        report.AddMessage("");
        report.AddMessage("b");
    }
    EXPECT_EQ(target, "a\nb");
}

// A form XObject stand-in with the maker's private raster-image attributes.
class PrivateDataTest : public ::testing::Test {
protected:
    PrivateDataTest()
    {
        attributes.PutInteger(CPDF_PdfKeyBitsPerSample, 1);
        const GLOB_Object privateData = doc.NewDict();
        privateData.PutCopied(CPDF_PdfKeyAttributes, attributes);
        const GLOB_Object raster = doc.NewDict();
        raster.PutCopied(CPDF_PdfKeyPrivate, privateData);
        pieceInfo.PutCopied(CPDF_PdfKeyVAXO_RasterImage, raster);
        form.SetPieceInfo(pieceInfo);
    }

    CPDF_Doc doc = CPDF_NewTestDoc();
    CPDF_FormXObject form{CPDF_NewTestStream(doc), GRPH_Rect(0, 0, 100, 50), GRPH_Matrix()};
    GLOB_Object pieceInfo = doc.NewDict(0, true);
    GLOB_Object attributes = doc.NewDict(0, true);
};

TEST_F(PrivateDataTest, FormTestAcceptsTheCompleteForm)
{
    const GLOB_Object& stream = form.GetObject();
    EXPECT_TRUE(CPDF_IsFormXObject(stream));
    EXPECT_EQ(form.GetBBox(), GRPH_Rect(0, 0, 100, 50));
    stream.PutReal(CPDF_PdfKeyFormType, 1.0);
    EXPECT_TRUE(CPDF_IsFormXObject(stream));
    stream.PutInteger(CPDF_PdfKeyFormType, 2);
    EXPECT_FALSE(CPDF_IsFormXObject(stream));
    stream.PutInteger(CPDF_PdfKeyFormType, 1);
    stream.GetImpl()->DictRemove(stream, CPDF_PdfKeyType);
    EXPECT_TRUE(CPDF_IsFormXObject(stream));
    stream.GetImpl()->DictPut(stream, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPattern));
    EXPECT_FALSE(CPDF_IsFormXObject(stream));
    stream.GetImpl()->DictPut(stream, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyXObject));
    stream.GetImpl()->DictRemove(stream, CPDF_PdfKeyMatrix);
    EXPECT_FALSE(CPDF_IsFormXObject(stream));
    EXPECT_FALSE(CPDF_HasRasterImageInfo(form));
    EXPECT_FALSE(CPDF_IsFormXObject(doc.NewDict()));
}

TEST_F(PrivateDataTest, RasterImageInfo)
{
    EXPECT_TRUE(CPDF_HasRasterImageInfo(form));
    attributes.PutBoolean(CPDF_PdfKeyIsAMScreened, false);
    EXPECT_FALSE(CPDF_HasRasterImageInfo(form));
    attributes.PutBoolean(CPDF_PdfKeyIsAMScreened, true);
    EXPECT_TRUE(CPDF_HasRasterImageInfo(form));
    attributes.PutInteger(CPDF_PdfKeyBitsPerSample, 8);
    EXPECT_FALSE(CPDF_HasRasterImageInfo(form));
    attributes.GetImpl()->DictRemove(attributes, CPDF_PdfKeyBitsPerSample);
    EXPECT_FALSE(CPDF_HasRasterImageInfo(form));
    EXPECT_FALSE(CPDF_HasRasterImageInfo(CPDF_FormXObject(doc.NewDict())));
}

TEST_F(PrivateDataTest, CepsDataAndBypassProxies)
{
    EXPECT_FALSE(CPDF_HasCepsData(form));
    pieceInfo.PutInteger(CPDF_PdfKeyVAXO_CepsData, 1);
    EXPECT_FALSE(CPDF_HasCepsData(form));
    pieceInfo.PutBoolean(CPDF_PdfKeyVAXO_CepsData, true);
    EXPECT_TRUE(CPDF_HasCepsData(form));

    const GLOB_Object& stream = form.GetObject();
    stream.PutText(CPDF_PdfKeyOstravelBypassProxyVersion, "1");
    EXPECT_FALSE(CPDF_IsBypassProxy(form));
    stream.PutText(CPDF_PdfKeyOstravelBypassProxyName, "n");
    EXPECT_TRUE(CPDF_IsBypassProxy(form));
    EXPECT_FALSE(CPDF_IsOPIBypassProxy(form));
    stream.PutBoolean(CPDF_PdfKeyOstravelBypassProxyOPIFlag, false);
    EXPECT_TRUE(CPDF_IsOPIBypassProxy(form));
}

TEST(CPDF_MarkTest, PageletContainersAndCepsMarks)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_MarkList marks;
    EXPECT_FALSE(CPDF_IsPageletContainer(marks));
    marks.AddMark(CPDF_Mark("Span", GLOB_Object(), true));
    CPDF_MarkList before = marks;
    marks.AddMark(CPDF_Mark(CPDF_PdfKeyPageletContainer, GLOB_Object(), true));
    EXPECT_TRUE(CPDF_IsPageletContainer(marks));
    EXPECT_FALSE(CPDF_IsPageletContainer(before));  // the copy kept its own list
    marks.PopMark();
    EXPECT_FALSE(CPDF_IsPageletContainer(marks));

    EXPECT_TRUE(CPDF_HasValidCepsData(CPDF_Mark(CPDF_PdfKeyVAXO_StartCepsData, GLOB_Object(), true)));
    EXPECT_TRUE(CPDF_HasValidCepsData(CPDF_Mark(CPDF_PdfKeyVAXO_StartCepsData, doc.NewNull(), true)));
    EXPECT_FALSE(CPDF_HasValidCepsData(CPDF_Mark(CPDF_PdfKeyVAXO_EndCepsData, GLOB_Object(), true)));
    const GLOB_Object properties = doc.NewDict();
    const CPDF_Mark start(CPDF_PdfKeyVAXO_StartCepsData, properties, true);
    try {
        CPDF_HasValidCepsData(start);
        ADD_FAILURE() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151008);
    }
    properties.PutBoolean(CPDF_PdfKeyCepsDataValidation, false);
    EXPECT_FALSE(CPDF_HasValidCepsData(start));
    properties.PutBoolean(CPDF_PdfKeyCepsDataValidation, true);
    EXPECT_TRUE(CPDF_HasValidCepsData(start));

    CPDF_Mark copy = start;
    copy.SetTag("Other");
    EXPECT_EQ(start.GetTag(), CPDF_PdfKeyVAXO_StartCepsData);
}

}  // namespace
