#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <sstream>
#include <string>

#include "GNRC/GNRC_Atom.h"
#include "GNRC/GNRC_AtomDict.h"

namespace {

GNRC_Atom Integer(int32_t v)
{
    GNRC_Atom a;
    a.SetInteger(v);
    return a;
}
GNRC_Atom Real(double v)
{
    GNRC_Atom a;
    a.SetReal(v);
    return a;
}
GNRC_Atom Boolean(bool v)
{
    GNRC_Atom a;
    a.SetBoolean(v);
    return a;
}
GNRC_Atom Pointer(void* v)
{
    GNRC_Atom a;
    a.SetPointer(v);
    return a;
}

int g_object;

std::string Narrow(const GNRC_Atom& a)
{
    std::ostringstream out;
    GNRC_WriteAtom(out, a);
    return out.str();
}

std::wstring Wide(const GNRC_Atom& a)
{
    std::wostringstream out;
    GNRC_WriteAtom(out, a);
    return out.str();
}

} // namespace

TEST(GNRC_Atom, IsEqualComparesTypeThenValue)
{
    struct Case {
        const char* what;
        GNRC_Atom a, b;
        bool equal;
    } cases[] = {
        {"integer 1 vs real 1.0", Integer(1), Real(1.0), false},
        {"equal integers", Integer(-7), Integer(-7), true},
        {"different integers", Integer(7), Integer(8), false},
        {"reals 5e-7 apart", Real(1.0), Real(1.0000005), true},
        {"reals 1e-6 apart", Real(1.0), Real(1.000001), false},
        {"booleans", Boolean(true), Boolean(true), true},
        {"different booleans", Boolean(true), Boolean(false), false},
        {"equal texts", GNRC_Atom("abc"), GNRC_Atom("abc"), true},
        {"text prefix", GNRC_Atom("abc"), GNRC_Atom("ab"), false},
        {"same pointer", Pointer(&g_object), Pointer(&g_object), true},
        {"other pointer", Pointer(&g_object), Pointer(nullptr), false},
        {"both texts absent", GNRC_Atom(nullptr), GNRC_Atom(nullptr), true},
        {"absent text vs empty text", GNRC_Atom(nullptr), GNRC_Atom(""), false},
        {"text vs absent text", GNRC_Atom("x"), GNRC_Atom(nullptr), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << c.what;
        EXPECT_EQ(c.b.IsEqual(c.a), c.equal) << c.what << " (reversed)";
    }
}

TEST(GNRC_Atom, StringAtomsOwnTheirCopy)
{
    char source[] = "cyan";
    GNRC_Atom a(source);
    source[0] = 'X';
    EXPECT_STREQ(a.GetString(), "cyan");

    GNRC_Atom copy(a);
    EXPECT_NE(copy.GetString(), a.GetString());
    EXPECT_STREQ(copy.GetString(), "cyan");

    GNRC_Atom assigned = Integer(3);
    assigned = a;
    EXPECT_EQ(assigned.GetType(), GNRC_Atom::kString);
    EXPECT_NE(assigned.GetString(), a.GetString());
    EXPECT_STREQ(assigned.GetString(), "cyan");

    // Replacing a text by another type frees it (the sanitizer build sees a leak otherwise).
    assigned = Real(2.5);
    EXPECT_EQ(assigned.GetType(), GNRC_Atom::kReal);
    EXPECT_EQ(assigned.GetString(), nullptr);
}

TEST(GNRC_Atom, SelfAssignmentAndSelfSetKeepTheText)
{
    GNRC_Atom a("magenta");
    GNRC_Atom& alias = a;
    a = alias;
    EXPECT_STREQ(a.GetString(), "magenta");

    a.SetString(a.GetString());
    EXPECT_STREQ(a.GetString(), "magenta");
}

TEST(GNRC_Atom, AbsentTextIsCopiedAsAbsent)
{
    GNRC_Atom a(nullptr);
    EXPECT_EQ(a.GetType(), GNRC_Atom::kString);
    EXPECT_EQ(a.GetString(), nullptr);
    GNRC_Atom copy(a);
    EXPECT_EQ(copy.GetString(), nullptr);
    GNRC_Atom assigned("x");
    assigned = a;
    EXPECT_EQ(assigned.GetString(), nullptr);
}

TEST(GNRC_Atom, WritesValueInStreamFormatting)
{
    std::ostringstream pointerText;
    pointerText << static_cast<const void*>(&g_object);
    std::wostringstream widePointerText;
    widePointerText << static_cast<const void*>(&g_object);

    struct Case {
        GNRC_Atom atom;
        std::string narrow;
        std::wstring wide;
    } cases[] = {
        {Integer(-42), "-42", L"-42"},
        {Real(1.5), "1.5", L"1.5"},
        {Real(1.0 / 3.0), "0.333333", L"0.333333"},
        {Boolean(true), "true", L"true"},
        {Boolean(false), "false", L"false"},
        {GNRC_Atom("Black"), "Black", L"Black"},
        {GNRC_Atom(nullptr), "", L""},
        {GNRC_Atom("caf\xE9"), "caf\xE9", L"caf\u00E9"},
        {Pointer(&g_object), pointerText.str(), widePointerText.str()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(c.atom), c.narrow);
        EXPECT_EQ(Wide(c.atom), c.wide);
    }
}

TEST(GNRC_AtomDict, GettersConvertOnlyWhereDefined)
{
    GNRC_AtomDict d;
    d.SetAtom("int", Integer(4));
    d.SetAtom("real", Real(2.7));
    d.SetAtom("negreal", Real(-2.7));
    d.SetAtom("bool", Boolean(true));
    d.SetAtom("text", GNRC_Atom("abc"));
    d.SetAtom("ptr", Pointer(&g_object));

    EXPECT_EQ(d.GetInteger("int", -1), 4);
    EXPECT_EQ(d.GetInteger("real", -1), 2);
    EXPECT_EQ(d.GetInteger("negreal", -1), -2);
    EXPECT_EQ(d.GetInteger("bool", -1), -1);
    EXPECT_EQ(d.GetInteger("missing", -1), -1);

    EXPECT_EQ(d.GetReal("real", -1.0), 2.7);
    EXPECT_EQ(d.GetReal("int", -1.0), 4.0);
    EXPECT_EQ(d.GetReal("text", -1.0), -1.0);

    EXPECT_TRUE(d.GetBoolean("bool", false));
    EXPECT_FALSE(d.GetBoolean("int", false));
    EXPECT_TRUE(d.GetBoolean("missing", true));

    EXPECT_STREQ(d.GetString("text", "def"), "abc");
    EXPECT_STREQ(d.GetString("int", "def"), "def");

    EXPECT_EQ(d.GetPointer("ptr", nullptr), &g_object);
    EXPECT_EQ(d.GetPointer("int", nullptr), nullptr);

    EXPECT_TRUE(d.GetAtom("text", Integer(0)).IsEqual(GNRC_Atom("abc")));
    EXPECT_TRUE(d.GetAtom("missing", Integer(9)).IsEqual(Integer(9)));
}

TEST(GNRC_AtomDict, SetReplacesRemoveAndClearErase)
{
    GNRC_AtomDict d;
    d.SetAtom("OpType", GNRC_Atom("trap"));
    d.SetAtom("OpType", Integer(2));
    EXPECT_EQ(d.GetInteger("OpType", 0), 2);
    EXPECT_EQ(d.GetString("OpType", nullptr), nullptr);

    d.RemoveAtom("absent");
    EXPECT_TRUE(d.HasAtom("OpType"));
    d.RemoveAtom("OpType");
    EXPECT_FALSE(d.HasAtom("OpType"));

    d.SetAtom("a", Integer(1));
    d.SetAtom("b", Integer(2));
    d.Clear();
    std::list<std::string> names{"stale"};
    d.GetNames(names);
    EXPECT_TRUE(names.empty());
}

TEST(GNRC_AtomDict, NamesRunInByteOrder)
{
    GNRC_AtomDict d;
    for (const char* name : {"b", "a", "ab", "\xE9t\xE9", "Z"})
        d.SetAtom(name, Integer(0));
    std::list<std::string> names{"stale"};
    d.GetNames(names);
    // Bytes compare unsigned: upper case first, 0xE9 after every ASCII letter.
    EXPECT_EQ(names, (std::list<std::string>{"Z", "a", "ab", "b", "\xE9t\xE9"}));
}

TEST(GNRC_AtomDict, WritesOneLinePerEntryInNameOrder)
{
    GNRC_AtomDict d;
    d.SetAtom("ProcTimeInS", Real(1.5));
    d.SetAtom("NumTrapped", Integer(3));
    d.SetAtom("Title", GNRC_Atom(nullptr));

    std::ostringstream narrow;
    narrow << d;
    EXPECT_EQ(narrow.str(), "NumTrapped = 3\nProcTimeInS = 1.5\nTitle = \n");

    std::wostringstream wide;
    wide << d;
    EXPECT_EQ(wide.str(), L"NumTrapped = 3\nProcTimeInS = 1.5\nTitle = \n");
}
