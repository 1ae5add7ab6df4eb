// The content writer: token layout, and what closing does to the page's
// /Contents in each mode; numbers written to full precision.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestTrees.h"

namespace {

class ContentWriterTest : public ::testing::Test {
protected:
    CPDF_Doc doc = CPDF_NewTestDoc();
    CPDF_Page page{CPDF_NewPageDict(doc, 1)};

    GLOB_Object Stream(const std::string& bytes) const
    {
        return doc.NewStream(GLOB_StreamData(bytes), GLOB_Object());
    }
    // The bytes of each stream of /Contents, or "<none>".
    std::vector<std::string> Contents() const
    {
        const GLOB_Object contents = page.GetContents();
        if (contents.GetType() == GLOB_TypeStream)
            return {CPDF_ReadAllBytes(contents.GetStreamData())};
        if (contents.GetType() != GLOB_TypeArray)
            return {"<none>"};
        std::vector<std::string> out;
        for (int32_t i = 0; i < contents.GetImpl()->ArrayLength(contents); ++i)
            out.push_back(CPDF_ReadAllBytes(contents.GetAt(i).GetStreamData()));
        return out;
    }
    void WriteN(int32_t mode)
    {
        CPDF_ContentWriter writer(page, mode, GLOB_Object(), GLOB_Object(), GLOB_Object());
        writer.WriteName("N");
        writer.WriteOperator("BMC");
        writer.Close();
    }
};

TEST_F(ContentWriterTest, TokensAreSpacedAndOperatorsEndTheirLines)
{
    const std::string text = CPDF_WrittenText([](CPDF_ContentWriter& w) {
        w.WriteReal(1.0 / 3);
        w.WriteReal(-2.5);
        w.WriteReal(0.000004);
        w.WriteInteger(7);
        w.WriteOperator("x");
        w.WriteName("A B");
        w.WriteString("a(b)");
        w.WriteOperator("y");
        w.WriteMatrix(1, 0, 0, 1, 10.125, 20);
        w.WriteOperator("cm");
    });
    EXPECT_EQ(text, "0.33333 -2.5 0 7 x\n/A#20B (a\\(b\\)) y\n1 0 0 1 10.125 20 cm\n");
}

TEST_F(ContentWriterTest, ClosingInstallsTheStreamByMode)
{
    struct Case {
        int32_t mode;
        bool arrayContents;
        bool noContents;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {CPDF_ContentWriteMode::Replace, false, false, {"/N BMC\n"}},
        {CPDF_ContentWriteMode::Prepend, false, false, {"/N BMC\n", "S"}},
        {CPDF_ContentWriteMode::Append, false, false, {"S", "/N BMC\n"}},
        {CPDF_ContentWriteMode::Append, true, false, {"A", "B", "/N BMC\n"}},
        {CPDF_ContentWriteMode::Prepend, true, false, {"/N BMC\n", "A", "B"}},
        {CPDF_ContentWriteMode::Replace, true, false, {"/N BMC\n"}},
        {7, false, false, {"/N BMC\n"}},  // any other mode replaces
        {CPDF_ContentWriteMode::Replace, false, true, {"/N BMC\n"}},
        {CPDF_ContentWriteMode::Prepend, false, true, {"/N BMC\n"}},
        {CPDF_ContentWriteMode::Append, false, true, {"/N BMC\n"}},
        {CPDF_ContentWriteMode::StreamOnly, false, false, {"S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " array " << c.arrayContents);
        page.GetDict().GetImpl()->DictRemove(page.GetDict(), CPDF_PdfKeyContents);
        if (c.arrayContents) {
            const GLOB_Object array = doc.NewArray();
            array.GetImpl()->ArrayPut(array, 0, Stream("A"));
            array.GetImpl()->ArrayPut(array, 1, Stream("B"));
            page.SetContents(array);
        } else if (!c.noContents) {
            page.SetContents(Stream("S"));
        }
        WriteN(c.mode);
        EXPECT_EQ(Contents(), c.expected);
    }
}

TEST_F(ContentWriterTest, PageIsUntouchedUntilTheFirstClose)
{
    page.SetContents(Stream("S"));
    {
        CPDF_ContentWriter never(page, CPDF_ContentWriteMode::Append, GLOB_Object(), GLOB_Object(), GLOB_Object());
        never.WriteOperator("q");
    }
    EXPECT_EQ(Contents(), std::vector<std::string>{"S"});

    CPDF_ContentWriter writer(page, CPDF_ContentWriteMode::Append, GLOB_Object(), GLOB_Object(), GLOB_Object());
    writer.WriteOperator("Q");
    EXPECT_TRUE(writer.IsOpen());
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    writer.Close();
    EXPECT_EQ(Contents(), (std::vector<std::string>{"S", "Q\n"}));
}

TEST_F(ContentWriterTest, StreamOnlyKeepsTheBytesInTheStreamData)
{
    page.SetContents(Stream("S"));
    CPDF_ContentWriter writer(page, CPDF_ContentWriteMode::StreamOnly, GLOB_Object(), GLOB_Object(),
                              GLOB_Object());
    writer.WriteOperator("q");
    writer.Close();
    EXPECT_EQ(Contents(), std::vector<std::string>{"S"});
    EXPECT_EQ(CPDF_ReadAllBytes(writer.GetStreamData()), "q\n");
}

TEST_F(ContentWriterTest, FiltersAndStreamDictionaryReachTheStream)
{
    const GLOB_Object dict = doc.NewDict();
    dict.PutText("Note", "kept");
    CPDF_ContentWriter writer(page, CPDF_ContentWriteMode::Replace, doc.NewName("FlateDecode"), GLOB_Object(),
                              dict);
    for (int i = 0; i < 2000; ++i)
        writer.WriteOperator("q");
    writer.Close();
    const GLOB_Object stream = page.GetContents();
    EXPECT_EQ(stream.GetStreamDict().Get("Filter").GetNameValue(), "FlateDecode");
    EXPECT_EQ(stream.GetStreamDict().GetString("Note", ""), "kept");
    EXPECT_LT(stream.GetStreamData().GetRawLength(), 1000u);
    EXPECT_EQ(CPDF_ReadAllBytes(stream.GetStreamData()).size(), 4000u);
}

TEST_F(ContentWriterTest, FileBackedAndPathlessFileSpecs)
{
    const std::string path = ::testing::TempDir() + "cpdf_content_writer.bin";
    {
        CPDF_ContentWriter writer(page, GFIL_FileSpec(path), CPDF_ContentWriteMode::Replace, GLOB_Object(),
                                  GLOB_Object(), GLOB_Object());
        writer.WriteOperator("BT");
        writer.Close();
    }
    EXPECT_EQ(Contents(), std::vector<std::string>{"BT\n"});
    CPDF_ContentWriter memory(page, GFIL_FileSpec(), CPDF_ContentWriteMode::Append, GLOB_Object(), GLOB_Object(),
                              GLOB_Object());
    memory.WriteOperator("ET");
    memory.Close();
    EXPECT_EQ(Contents(), (std::vector<std::string>{"BT\n", "ET\n"}));
    std::remove(path.c_str());
}

}  // namespace

namespace {

// What the precise writer gave when it formatted with printf and read the
// short form back with strtod: the oracle of its faster conversions.
std::string PrintfPreciseText(double value)
{
    char shortText[GLOB_FormatRealMax + 1] = {};
    GLOB_FormatReal(value, shortText);
    const double scaled = value * 1e5;
    const bool shortForm =
        (std::fabs(value) < 1e9 && std::fabs(scaled - std::nearbyint(scaled)) <= 1e-8 * std::fmax(1.0, std::fabs(value))) ||
        std::fabs(std::strtod(shortText, nullptr) - value) <= 1e-12 * std::fmax(1.0, std::fabs(value));
    if (shortForm)
        return shortText;
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

// Colour components that came from floats, ties at the tenth decimal (1/2048
// and its odd multiples round half to even) and values next to the read-back
// tolerance: the text is printf's, the short form where it reads back as the
// value.
TEST(PreciseRealTest, WritesWhatPrintfWrote)
{
    const double values[] = {
        0.0, 1.0, -2.5, 0.12345, 123456.78901, static_cast<float>(0.3), static_cast<float>(0.7),
        -static_cast<float>(0.15), static_cast<float>(1.0 / 3.0), 1.0 / 3.0, -2.0 / 3.0, 1e-7, -1e-11,
        1.0 / 2048, 3.0 / 2048, -5.0 / 2048, 1000.0 + 7.0 / 2048, 0.70710678118654757, 123456789.123456789,
        999999999.99999999, 1e9 + 0.25, 0.000004999, 0.0000050001,
        // The short form read back lies within the tolerance, or just beyond it.
        0.12345 + 5e-13, 0.12345 + 2e-12, -7.5 - 4e-12};
    for (const double value : values) {
        const std::string written =
            CPDF_WrittenText([&](CPDF_ContentWriter& w) { iCPDF_WritePreciseReal(w, value); });
        EXPECT_EQ(written, PrintfPreciseText(value)) << value;
        // Two in a row are spaced once.
        const std::string pair = CPDF_WrittenText([&](CPDF_ContentWriter& w) {
            iCPDF_WritePreciseReal(w, value);
            iCPDF_WritePreciseReal(w, -value);
        });
        EXPECT_EQ(pair, PrintfPreciseText(value) + " " + PrintfPreciseText(-value)) << value;
    }
}
