#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_CIDSystemInfo.h"
#include "CPDF/font/CPDF_CharSet.h"
#include "CPDF/font/CPDF_DecodedChar.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/font/CPDF_GlyphPathID.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

GLOB_Object Stream(const GLOB_Doc& doc, const std::string& bytes, const char* dict)
{
    GLOB_StreamData data(bytes);
    return doc.NewStream(data, doc.ParseObject(dict, 0));
}

}  // namespace

TEST(FontFile, KindsFromTheFirstBytes)
{
    struct Case {
        std::string bytes;
        int kind;  // 0: none
    };
    const Case cases[] = {
        {"%!P", 1},
        {std::string("\0\1\0", 3), 0},
        {std::string("\0\1\0\0", 4), 2},
        {"OTTO", 2},
        {"true", 2},
        {std::string("\1\0\4\2", 4), 3},
        {std::string("\1\0\4\0", 4), 0},
        {std::string("\1\0\4\5", 4), 0},
        {"wOFF", 0},
    };
    for (const Case& c : cases) {
        int kind = 0;
        const bool found = CPDF_FontFile::DetectKind(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                                     c.bytes.size(), kind);
        EXPECT_EQ(found, c.kind != 0) << c.bytes;
        if (found) {
            EXPECT_EQ(kind, c.kind) << c.bytes;
        }
    }
    EXPECT_EQ(CPDF_FontFile::GetKindName(4), "CIDFontType0C");
}

TEST(FontFile, ValidateNamesWhatIsMissing)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string cff("\1\0\4\2rest", 8);
    struct Case {
        GLOB_Object object;
        bool ok;
        int kind;
        std::string message;
    };
    const Case cases[] = {
        {doc.ParseObject("<< /Length1 3 >>", 0), false, 0, "The font file object must be a stream."},
        {Stream(doc, "plain text", "<< >>"), false, 0, "The font file stream contains an unsupported font format."},
        {Stream(doc, "%!PS-AdobeFont", "<< /Length1 3 >>"), false, 1,
         "The following required font file fields are missing or invalid: Length2,Length3"},
        {Stream(doc, "%!PS-AdobeFont", "<< /Length1 3 /Length2 1 /Length3 0 >>"), true, 1, ""},
        {Stream(doc, cff, "<< /Subtype /OpenType >>"), false, 3,
         "The following required font file fields are missing or invalid: Subtype"},
        {Stream(doc, cff, "<< /Subtype /CIDFontType0C >>"), true, 4, ""},
        {Stream(doc, cff, "<< /Subtype /Type1C >>"), true, 3, ""},
        {Stream(doc, std::string("\0\1\0\0", 4), "<< >>"), true, 2, ""},
    };
    for (const Case& c : cases) {
        int kind = 0;
        std::string message;
        EXPECT_EQ(CPDF_FontFile::Validate(c.object, &kind, &message), c.ok) << c.message;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(kind, c.kind) << c.message;
    }
}

TEST(FontFile, MadeFromAFileOnDisk)
{
    const std::string pfa = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
    if (!std::ifstream(pfa))
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_FontFile file(GFIL_FileSpec(pfa), &doc);
    EXPECT_EQ(file.GetKind(), 1);
    int kind = 0;
    EXPECT_TRUE(CPDF_FontFile::Validate(file.GetStream(), &kind, nullptr));
    std::ostringstream dump;
    file.Dump(dump);
    EXPECT_EQ(dump.str().rfind("***Embedded Font Stream****\nType     : Type1\nLength 1 : ", 0), 0u);

    const std::string path = testing::TempDir() + "not_a_font";
    std::ofstream(path) << "not a font file at all, clearly";
    try {
        CPDF_FontFile bad(GFIL_FileSpec(path), nullptr);
        ADD_FAILURE();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128034);
        EXPECT_EQ(e.GetNarrowMessage(), "Failed to determine type of font file '" + path + "'");
    }
}

TEST(CIDSystemInfo, ChecksAndDump)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    struct Case {
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"<< /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >>", ""},
        {"<< /Registry /Adobe /Ordering (Japan1) /Supplement 6 >>",
         "The CIDSystemInfo dictionary's Registry key value must specify a string, found Adobe of type Name"},
        {"<< /Supplement 1.5 >>",
         "The CIDSystemInfo dictionary is missing the required Registry key\n"
         "The CIDSystemInfo dictionary is missing the required Ordering key\n"
         "The CIDSystemInfo dictionary's Supplement key value must specify an integer, found 1.5 of type Real"},
        {"[ 1 ]", "The CIDSystemInfo key value must specify a dictionary, found [ 1 ] of type Array"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(CPDF_CIDSystemInfo::Validate(doc.ParseObject(c.text, 0), &message), c.message.empty()) << c.text;
        EXPECT_EQ(message, c.message);
    }
    const CPDF_CIDSystemInfo info(doc.ParseObject(cases[0].text, 0));
    EXPECT_EQ(info.GetRegistry(), "Adobe");
    EXPECT_EQ(info.GetOrdering(), "Japan1");
    EXPECT_EQ(info.GetSupplement(), 6);
    std::ostringstream dump;
    info.Dump(dump);
    EXPECT_EQ(dump.str(), "***CIDSystemInfo***\nRegistry\t: (Adobe)\nOrdering\t: (Japan1)\nSupplement\t: 6\n");
}

TEST(CharSet, EditsAndIndex)
{
    CPDF_CharSet set("/A/B/C");
    EXPECT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.GetGlyphName(1), "B");
    EXPECT_EQ(set.GetGlyphNameWithSlash(2), "/C");
    set.SetGlyphName(1, "X");
    EXPECT_EQ(set.GetText(), "/A/X/C");
    set.AppendGlyphName("D");
    set.AppendGlyphName("/E");
    EXPECT_EQ(set.GetText(), "/A/X/C/D/E");
    EXPECT_EQ(set.GetCount(), 5);
    std::ostringstream dump;
    CPDF_CharSet("/A/B").Dump(dump);
    EXPECT_EQ(dump.str(), "***Character Set****\nGlyph[1 of 2] = A\nGlyph[2 of 2] = B");
    std::ostringstream empty;
    CPDF_CharSet().Dump(empty);
    EXPECT_EQ(empty.str(), "***Character Set****\n");
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);

    // Positions past 32767 bytes stay right.
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += "/glyph" + std::to_string(i);
    CPDF_CharSet large(big.c_str());
    EXPECT_EQ(large.GetCount(), 5000);
    EXPECT_EQ(large.GetGlyphName(4999), "glyph4999");
}

TEST(GlyphPathID, KeysAndOrder)
{
    EXPECT_EQ(CPDF_GlyphPathID::Crc16("123456789", 9), 0xBB3D);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    EXPECT_EQ(CPDF_GlyphPathID::MakeFontID(doc.ParseObject("<< /BaseFont /Helvetica >>", 0)),
              CPDF_GlyphPathID::Crc16("Helvetica", 9));
    EXPECT_EQ(CPDF_GlyphPathID::MakeFontID(doc.ParseObject("<< /BaseFont (Helvetica) >>", 0)), 0);
    EXPECT_EQ(CPDF_GlyphPathID::MakeGlyphKey(FONT_GlyphSelector(70000)), 4464);
    EXPECT_EQ(CPDF_GlyphPathID::MakeGlyphKey(FONT_GlyphSelector::FromName("A")), CPDF_GlyphPathID::Crc16("A", 1));

    CPDF_DecodedChar glyph{FONT_CMapCode('A'), FONT_GlyphSelector(36)};
    const CPDF_GlyphPathID here(7, glyph, GRPH_Matrix(1, 0, 0, 1, 10, 20));
    const CPDF_GlyphPathID there(7, glyph, GRPH_Matrix(1, 0, 0, 1, 300, 400));
    const CPDF_GlyphPathID turned(7, glyph, GRPH_Matrix(-1, 0, 0, -1, 10, 20));
    EXPECT_TRUE(here == there);
    EXPECT_FALSE(here < there);
    EXPECT_FALSE(there < here);
    EXPECT_TRUE(turned < here);
    EXPECT_TRUE(CPDF_GlyphPathID() < here);
    EXPECT_TRUE(CPDF_GlyphPathID(6, glyph, GRPH_Matrix(9, 0, 0, 9, 0, 0)) < turned);
}
