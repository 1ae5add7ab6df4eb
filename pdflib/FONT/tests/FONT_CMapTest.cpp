#include "FONT/FONT_CMap.h"
#include "FONT/FONT_CMapCode.h"
#include "FONT/FONT_Exception.h"
#include "FONT/FONT_GlyphSelector.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

FONT_CMapCode Code(const std::string& bytes)
{
    return FONT_CMapCode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Hex(const FONT_CMapCode& code)
{
    std::ostringstream out;
    out << code;
    return out.str();
}

}  // namespace

TEST(CMapCode, ValueOrderAndGrowth)
{
    EXPECT_EQ(FONT_CMapCode().ToDWord(), 0u);
    EXPECT_EQ(Code("\x01").ToDWord(), 1u);
    EXPECT_EQ(Code(std::string("\0\0\1\0", 4)).ToDWord(), 256u);
    EXPECT_EQ(FONT_CMapCode(std::uint16_t(0x8140)).ToDWord(), 0x8140u);
    EXPECT_EQ(FONT_CMapCode('A').ToString(), "A");

    EXPECT_LT(Code("\xff"), Code(std::string("\0\0", 2)));
    EXPECT_LT(Code(std::string("\1\0", 2)), Code("\x01\x01"));
    EXPECT_GT(Code(std::string("\0\0\0\0\0", 5)), Code("\xff\xff\xff\xff"));
    EXPECT_LE(Code("\x01"), Code("\x01"));
    EXPECT_TRUE(Code("ab") == Code("ab"));

    // Appending past four bytes moves to the heap; copies and assignment keep the bytes.
    FONT_CMapCode code;
    for (char c : std::string("abcdefg"))
        code.Append(static_cast<std::uint8_t>(c));
    EXPECT_EQ(code.ToString(), "abcdefg");
    FONT_CMapCode copy = code;
    copy = copy;
    EXPECT_EQ(copy, code);
    copy.Assign(reinterpret_cast<const std::uint8_t*>("xy"), 2);
    EXPECT_EQ(copy.ToString(), "xy");
    code = copy;
    EXPECT_EQ(code.GetLength(), 2);

    const FONT_CMapCode five = Code(std::string("\x0a\xff\x00\x01\x02", 5));
    EXPECT_EQ(Hex(five), "<0aff000102>");
    try {
        five.ToDWord();
        ADD_FAILURE();
    } catch (const FONT_Exception& e) {
        EXPECT_EQ(e.GetCode(), FONT_ErrMetrics);
        EXPECT_EQ(e.GetNarrowMessage(), "The CID string code <0aff000102> cannot be converted to a DWord");
    }

    // The length never wraps.
    FONT_CMapCode longest;
    const std::string bytes(65535, 'x');
    longest.Assign(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_THROW(longest.Append('y'), FONT_Exception);
    EXPECT_EQ(longest.GetLength(), 65535);

    FONT_CMapCode sum = Code("\x81\x40");
    sum += 5;
    EXPECT_EQ(sum.ToDWord(), 0x8145u);
}

TEST(GlyphSelector, KindsAdvanceAndText)
{
    FONT_GlyphSelector cid(633);
    cid.Advance(5);
    EXPECT_EQ(cid.GetCID(), 638);
    EXPECT_EQ(FONT_GlyphSelector().GetCID(), 0);
    FONT_GlyphSelector max(2147483647);
    max.Advance(1);
    EXPECT_EQ(max.GetCID(), -2147483647 - 1);  // 32-bit arithmetic, no overflow trap

    FONT_GlyphSelector text = FONT_GlyphSelector::FromString("\x30\x41");
    text.Advance(2);
    EXPECT_EQ(text.GetString(), "\x30\x43");
    EXPECT_EQ(FONT_GlyphSelector::FromString(std::string("\0A", 2)).GetString(), "");
    FONT_GlyphSelector name = FONT_GlyphSelector::FromName("a");
    name.Advance(3);
    EXPECT_EQ(name.GetName(), "a");
    EXPECT_FALSE(name == FONT_GlyphSelector::FromString("a"));
    EXPECT_TRUE(name == FONT_GlyphSelector::FromName("a"));

    std::ostringstream out;
    out << FONT_GlyphSelector(12) << " " << FONT_GlyphSelector::FromString("\x0a") << " " << name;
    EXPECT_EQ(out.str(), "12 <0a> a");
}

TEST(CMap, CodeSpaceMappingsAndNotdefs)
{
    FONT_CMap map;
    map.AddCodeSpaceRange(Code("\x00"), Code("\x80"));
    map.AddCodeSpaceRange(Code("\x81\x40"), Code("\x9f\xfc"));
    map.AddCIDRange(Code("\x81\x40"), Code("\x81\x7e"), FONT_GlyphSelector(633));
    map.AddNotdefRange(Code(std::string("\0", 1)), Code("\x1f"), FONT_GlyphSelector(1));
    map.AddCIDChar(Code("A"), FONT_GlyphSelector(5));
    map.AddCIDChar(Code("A"), FONT_GlyphSelector(7));
    map.AddCIDRange(Code("\x81\x50"), Code("\x81\x50"), FONT_GlyphSelector(9));  // overrides inside the range
    map.AddCIDChar(Code("\xa0"), FONT_GlyphSelector(99));                        // outside the code space
    map.AddCIDRange(Code(" "), Code("\x2f"), FONT_GlyphSelector::FromString(std::string("\0 ", 2)));
    map.AddCIDRange(Code("0"), Code("9"), FONT_GlyphSelector::FromName("digit"));

    struct Case {
        std::string code;
        bool inSpace;
        int cid;
    };
    const Case cases[] = {
        {"\x81", false, 0},         {"\x81\x40", true, 633},    {"\x81\x45", true, 638},
        {"\x81\x7f", true, 0},      {"\x81\x50", true, 9},      {"\x81\x51", true, 650},
        {"\xa0", false, 0},         {std::string("\0", 1), true, 1}, {"\x1f", true, 1},
        {"A", true, 7},             {"\x7f", true, 0},          {"\x9f\xfd", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(Code(c.code)));
        EXPECT_EQ(map.IsInCodeSpace(Code(c.code)), c.inSpace);
        EXPECT_EQ(map.Lookup(Code(c.code)).GetCID(), c.cid);
    }
    EXPECT_EQ(map.Lookup(Code("\x25")).GetKind(), FONT_GlyphSelector::kString);
    EXPECT_EQ(map.Lookup(Code("\x25")).GetString(), "");
    EXPECT_EQ(map.Lookup(Code("5")).GetName(), "digit");
    EXPECT_EQ(map.LookupNotdef(Code("\x05")).GetCID(), 1);

    FONT_CMap other;
    other.AppendRanges(map);
    EXPECT_EQ(other.GetMappings().size(), map.GetMappings().size());
    EXPECT_EQ(other.Lookup(Code("\x81\x45")).GetCID(), 638);
    other.Reset();
    EXPECT_TRUE(other.GetCodeSpace().empty());
    EXPECT_EQ(other.Lookup(Code("\x81\x45")).GetCID(), 0);
}
