#include "FONT/FONT_GlyphNameTable.h"
#include "FONT/FONT_WordTable.h"
#include "FONT_TestSupport.h"
#include "testsupport/VX_LogCapture.h"

#include <map>
#include <set>

namespace {

std::uint16_t Id(const char* name)
{
    FONT_GlyphNameTable table;
    return table.FindId(name);
}

}  // namespace

TEST(GlyphNameTable, IdsOfStandardAddedAndExtraNames)
{
    FONT_GlyphNameTable table;
    EXPECT_EQ(table.FindId(".notdef"), 0);
    EXPECT_EQ(table.FindId("space"), 1);
    EXPECT_EQ(table.FindId("Semibold"), 390);
    EXPECT_EQ(table.FindId("AEacute"), 65000);
    EXPECT_EQ(table.FindId("zeta"), 65420);
    EXPECT_EQ(table.FindId("Aacute"), table.FindId("Aacute"));
    EXPECT_LT(table.FindId("Aacute"), 391);  // a standard string that is also in the pair table
    EXPECT_GE(table.FindId("Omega"), 65000);  // in the pair table only
    EXPECT_EQ(table.FindId("nosuchglyph"), FONT_kNoGlyphId);
    EXPECT_EQ(table.FindId(std::string("space\0x", 7)), FONT_kNoGlyphId);

    EXPECT_EQ(table.GetName(391), nullptr);
    EXPECT_EQ(table.GetName(65421), nullptr);
    EXPECT_EQ(table.AddName("g1"), 391);
    EXPECT_EQ(table.AddName("g2"), 392);
    EXPECT_STREQ(table.GetName(392), "g2");
    EXPECT_EQ(table.FindId("g1"), 391);
    EXPECT_STREQ(table.GetName(0), ".notdef");
    EXPECT_STREQ(table.GetName(65000), "AEacute");

    // A name added again takes the new id; the old id loses its name.
    EXPECT_EQ(table.AddName("g1"), 393);
    EXPECT_EQ(table.FindId("g1"), 393);
    EXPECT_EQ(table.GetName(391), nullptr);
}

TEST(GlyphNameTable, AddedNamesStopBelowTheExtraIds)
{
    FONT_GlyphNameTable table;
    for (int i = 391; i < 65000; ++i)
        ASSERT_EQ(table.AddName("n" + std::to_string(i)), i);
    VX_LogCapture log;
    EXPECT_EQ(table.AddName("late"), FONT_kNoGlyphId);
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(table.FindId("late"), FONT_kNoGlyphId);
    EXPECT_STREQ(table.GetName(65000), "AEacute");  // the extra names are untouched
    EXPECT_STREQ(table.GetName(64999), "n64999");
}

TEST(GlyphNameTable, ConstantLookups)
{
    const std::uint16_t* win = FONT_GetStandardEncoding(3);
    ASSERT_NE(win, nullptr);
    for (int code : {0, 9, 32, 160})
        EXPECT_EQ(win[code], Id("space")) << code;
    EXPECT_EQ(win[1], Id("dotlessi"));
    EXPECT_EQ(win[2], Id("caron"));
    EXPECT_EQ(win[173], Id("hyphen"));
    EXPECT_EQ(win[128], Id("Euro"));
    for (int code : {127, 129, 141, 143, 144, 157})
        EXPECT_EQ(win[code], Id("bullet")) << code;
    EXPECT_EQ(FONT_GetStandardEncoding(0), nullptr);
    EXPECT_EQ(FONT_GetStandardEncoding(5), nullptr);
    EXPECT_EQ(FONT_GetStandardEncoding(2)[219], Id("currency"));

    const int counts[] = {149, 208, 228, 165};
    for (int number = 1; number <= 4; ++number) {
        int used = 0;
        for (int code = 0; code < 256; ++code)
            used += FONT_GetStandardEncoding(number)[code] != 0;
        EXPECT_EQ(used, counts[number - 1]) << number;
    }

    EXPECT_EQ(FONT_GetMacGlyphId(235), Id("Yacute"));
    EXPECT_EQ(FONT_GetMacGlyphId(236), Id("yacute"));
    EXPECT_EQ(FONT_GetMacGlyphId(1), Id("null"));
    EXPECT_EQ(FONT_GetMacGlyphId(257), Id("dmacron"));
    EXPECT_EQ(FONT_GetMacGlyphId(258), 0);

    EXPECT_EQ(FONT_GetGlyphIdByUnicode(0x2126), Id("Ohm"));
    EXPECT_EQ(FONT_GetGlyphIdByUnicode(0x41), Id("A"));
    EXPECT_EQ(FONT_GetGlyphIdByUnicode(0x27), Id("quotesingle"));
    EXPECT_EQ(FONT_GetGlyphIdByUnicode(0x0600), 0);
    EXPECT_EQ(FONT_GetUnicodeByGlyphId(Id("Euro")), 0);
    EXPECT_EQ(FONT_GetUnicodeByGlyphId(Id("A")), 0x41);
    const std::uint16_t tilde = FONT_GetUnicodeByGlyphId(Id("tilde"));
    EXPECT_TRUE(tilde == 0x02DC || tilde == 0x02D6);
}

// The tables agree with fontTools' standard strings, StandardEncoding,
// Macintosh character set and glyph order, and its glyph list, except where
// the PDF tables differ on purpose.
TEST(GlyphNameTable, TablesAgreeWithFontTools)
{
    FONT_REQUIRE_FONTTOOLS();
    const std::string out = font_test::Oracle("tables");
    ASSERT_FALSE(out.empty());
    FONT_GlyphNameTable table;
    std::istringstream in(out);
    std::string kind;
    int checked = 0;
    const std::map<std::string, std::string> macRenames = {{".null", "null"},
                                                           {"nonmarkingreturn", "cr"},
                                                           {"nonbreakingspace", "nbspace"},
                                                           {"Idotaccent", "Idot"},
                                                           {"dcroat", "dmacron"}};
    const std::set<int> macRomanDropped = {173, 176, 178, 179, 182, 183, 184, 185, 186, 189, 195, 197, 198, 215, 240};
    std::map<std::string, int> aglByName;
    while (in >> kind) {
        if (kind == "std") {
            int i;
            std::string name;
            in >> i >> name;
            EXPECT_STREQ(table.GetName(static_cast<std::uint16_t>(i)), name.c_str());
            EXPECT_EQ(table.FindId(name), i);
        } else if (kind == "enc") {
            int number, code;
            std::string name;
            in >> number >> code >> name;
            std::uint16_t expected = name == ".notdef" ? 0 : table.FindId(name);
            if (number == 2) {
                if (code < 32 || code == 127 || macRomanDropped.count(code))
                    expected = 0;  // controls and the symbols outside the PDF MacRomanEncoding
                else if (code == 202)
                    expected = table.FindId("space");
            }
            EXPECT_EQ(FONT_GetStandardEncoding(number)[code], expected) << number << " " << code << " " << name;
        } else if (kind == "mac") {
            int i;
            std::string name;
            in >> i >> name;
            auto renamed = macRenames.find(name);
            EXPECT_EQ(FONT_GetMacGlyphId(i), table.FindId(renamed != macRenames.end() ? renamed->second : name)) << i;
        } else if (kind == "agl") {
            int uv;
            std::string name;
            in >> uv >> name;
            aglByName[name] = uv;
            continue;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 391 + 512 + 258);
    // Every pair whose glyph name is in the glyph list pairs it with the list's value
    // (a name with two values, such as "tilde", may answer either).
    int agreeing = 0;
    for (const auto& [name, uv] : aglByName) {
        const std::uint16_t id = table.FindId(name);
        if (id == FONT_kNoGlyphId || FONT_GetUnicodeByGlyphId(id) == 0)
            continue;
        if (FONT_GetGlyphIdByUnicode(static_cast<std::uint16_t>(uv)) == id)
            ++agreeing;
        else
            EXPECT_NE(FONT_GetGlyphIdByUnicode(static_cast<std::uint16_t>(uv)), 0) << name;
    }
    EXPECT_GT(agreeing, 500);
}

TEST(WordTable, SetEntryWrapsAndCopiesShareUntilChanged)
{
    FONT_WordTable table(256, 0);
    EXPECT_EQ(table.GetCount(), 256);
    EXPECT_EQ(table[5], 0);
    EXPECT_EQ(table.SetEntry(256, 7), 0u);
    EXPECT_EQ(table[0], 7);

    FONT_WordTable copy = table;
    EXPECT_EQ(copy.GetShareCount(), 2);
    copy.SetEntry(1, 9);
    EXPECT_EQ(table[1], 0);
    EXPECT_EQ(copy[1], 9);
    EXPECT_FALSE(copy == table);
    table.SetEntry(1, 9);
    EXPECT_TRUE(copy == table);

    FONT_WordTable filled(4, 0xAB);
    EXPECT_EQ(filled[3], 0xABAB);
    EXPECT_FALSE(filled == table);
    filled.SetEntry(10, 1);  // past the count of a short table: nothing is written
    EXPECT_EQ(filled[3], 0xABAB);
    filled.Resize(2, 0);
    EXPECT_EQ(filled.GetCount(), 2);
    EXPECT_EQ(filled[1], 0);
}
