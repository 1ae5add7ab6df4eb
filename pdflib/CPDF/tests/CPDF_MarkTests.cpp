// Marks and mark lists: equality, editing, searches, dumps, and writing the
// changes between the marks open in a stream and the marks wanted.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_MarkListIterator.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestTrees.h"
#include "testsupport/VX_LogCapture.h"

namespace {

class MarkTest : public ::testing::Test {
protected:
    CPDF_Doc doc = CPDF_NewTestDoc();
    CPDF_ResourcesDict resources{doc.NewDict(0, true), CPDF_RCO_Properties};

    GLOB_Object Parse(const char* text, bool indirect = false) const
    {
        return doc.ParseObject(text, indirect ? 0xFFFFFFFFu : 0);
    }
    static CPDF_MarkList List(std::initializer_list<CPDF_Mark> marks)
    {
        CPDF_MarkList list;
        for (const CPDF_Mark& m : marks)
            list.AddMark(m);
        return list;
    }
    std::string Changes(const CPDF_MarkList& wanted, CPDF_MarkList& open)
    {
        return CPDF_WrittenText([&](CPDF_ContentWriter& w) { wanted.WriteChanges(w, resources, open); });
    }
};

TEST_F(MarkTest, EqualityByTagFlagAndProperties)
{
    const GLOB_Object props = Parse("<< /MCID 3 >>", true);
    const CPDF_Mark inlineA("Span", props, true);
    EXPECT_EQ(inlineA, CPDF_Mark("Span", Parse("<< /MCID 3 >>"), true));  // deep
    EXPECT_NE(inlineA, CPDF_Mark("Span", Parse("<< /MCID 4 >>"), true));
    EXPECT_NE(inlineA, CPDF_Mark("Other", props, true));
    EXPECT_NE(inlineA, CPDF_Mark("Span", props, false));  // inline against named
    EXPECT_EQ(CPDF_Mark("Span", props, false), CPDF_Mark("Span", props, false));  // same object
    EXPECT_NE(CPDF_Mark("Span", props, false), CPDF_Mark("Span", Parse("<< /MCID 3 >>", true), false));
    EXPECT_EQ(CPDF_Mark("Span", GLOB_Object(), true), CPDF_Mark("Span", doc.NewNull(), true));
    EXPECT_NE(CPDF_Mark("Span", GLOB_Object(), true), inlineA);
    const CPDF_Mark copy = inlineA;
    EXPECT_EQ(copy, inlineA);
}

TEST_F(MarkTest, SettersDetachSharedMarks)
{
    const CPDF_Mark original("A", GLOB_Object(), true);
    CPDF_Mark copy = original;
    copy.SetTag("B");
    copy.SetProperties(doc.NewDict());
    copy.SetPropertiesInline(false);
    EXPECT_EQ(original.GetTag(), "A");
    EXPECT_TRUE(original.GetProperties().IsEmpty());
    EXPECT_TRUE(original.IsPropertiesInline());
}

TEST_F(MarkTest, EditingSearchingAndIterating)
{
    const CPDF_Mark a("A", GLOB_Object(), true), b("B", GLOB_Object(), true), c("C", GLOB_Object(), true),
        d("D", GLOB_Object(), true);
    const CPDF_MarkList abcd = List({a, b, c, d});

    CPDF_MarkList list = abcd;
    list.RemoveMarks(1, 2);
    EXPECT_EQ(list, List({a, d}));
    list = abcd;
    list.RemoveMarks(2, 99);
    EXPECT_EQ(list, List({a, b}));
    list = abcd;
    list.RemoveMarkAt(0);
    EXPECT_EQ(list, List({d, b, c}));
    list.RemoveMarkAt(2);
    EXPECT_EQ(list, List({d, b}));
    list.RemoveMarkAt(5);
    EXPECT_EQ(list, List({d, b}));
    EXPECT_EQ(abcd, List({a, b, c, d}));  // the shared original is untouched

    list = List({b});
    list.Prepend(List({a}));
    list.Append(List({c, d}));
    EXPECT_EQ(list, abcd);
    CPDF_MarkList shared = list;
    list.Append(CPDF_MarkList());
    list.Prepend(CPDF_MarkList());
    EXPECT_EQ(list.GetCount(), 4u);
    list.Append(list);
    EXPECT_EQ(list.GetCount(), 8u);
    EXPECT_EQ(shared.GetCount(), 4u);

    EXPECT_EQ(abcd.FindTag("C"), 2u);
    EXPECT_EQ(abcd.FindTag("A", 1), CPDF_MarkList::kNotFound);
    EXPECT_EQ(abcd.FindTag("A", 40), CPDF_MarkList::kNotFound);
    EXPECT_EQ(abcd.FindMark(CPDF_Mark("B", GLOB_Object(), true)), 1u);
    EXPECT_EQ(abcd.FindMark(b, 2), CPDF_MarkList::kNotFound);
    EXPECT_EQ(static_cast<int32_t>(CPDF_MarkList::kNotFound), -1);

    CPDF_MarkListIterator it(abcd);
    std::string tags;
    while (it.HasMore())
        tags += it.Next().GetTag();
    EXPECT_EQ(tags, "ABCD");
}

TEST_F(MarkTest, WritingChanges)
{
    const CPDF_Mark a("A", GLOB_Object(), true), b("B", GLOB_Object(), true), c("C", GLOB_Object(), true);
    const CPDF_Mark d("D", Parse("<< /K 1 >>"), true);
    const CPDF_Mark b2("B", Parse("<< /K 2 >>"), true);
    struct Case {
        CPDF_MarkList open, wanted;
        const char* text;
    };
    const Case cases[] = {
        {List({}), List({a}), "/A BMC\n"},
        {List({a}), List({}), "EMC\n"},
        {List({a, b}), List({a, b}), ""},
        {List({a, b}), List({a, b2}), "EMC\n/B << /K 2 >> BDC\n"},
        {List({a, b, c}), List({a, d}), "EMC\nEMC\n/D << /K 1 >> BDC\n"},
        {List({a, b}), List({b, a}), "EMC\nEMC\n/B BMC\n/A BMC\n"},
    };
    for (const Case& k : cases) {
        CPDF_MarkList open = k.open;
        EXPECT_EQ(Changes(k.wanted, open), k.text);
        EXPECT_EQ(open, k.wanted);
    }
}

TEST_F(MarkTest, NamedPropertiesAreWrittenByTheirResourceName)
{
    const GLOB_Object props = Parse("<< /Name (layer) >>", true);
    const CPDF_MarkList wanted = List({CPDF_Mark("OC", props, false)});
    CPDF_MarkList open;
    EXPECT_EQ(Changes(wanted, open), "/OC /Prop1 BDC\n");
    CPDF_MarkList fresh;
    EXPECT_EQ(Changes(wanted, fresh), "/OC /Prop1 BDC\n");  // the same object gets the same name
    EXPECT_EQ(resources.GetProperties("Prop1").GetString("Name", ""), "layer");
}

TEST_F(MarkTest, WritingEndMarksOnly)
{
    const CPDF_Mark a("A", GLOB_Object(), true), b("B", GLOB_Object(), true), c("C", GLOB_Object(), true);
    CPDF_MarkList open = List({a, b, c});
    const CPDF_MarkList wanted = List({a, c});
    EXPECT_EQ(CPDF_WrittenText([&](CPDF_ContentWriter& w) { wanted.WriteEndMarks(w, resources, open); }),
              "EMC\nEMC\n");
    EXPECT_EQ(open, List({a}));
}

TEST_F(MarkTest, Dumps)
{
    const CPDF_MarkList list = List({CPDF_Mark("A", GLOB_Object(), true), CPDF_Mark("B", Parse("/Prop"), false)});
    std::ostringstream out;
    CPDF_PrintMarkList(out, list);
    EXPECT_EQ(out.str(),
              "Mark[1 of 2]:\n***** Mark *****\nTag         : A\nProperties  : null\nPropsInline : true\n"
              "Mark[2 of 2]:\n***** Mark *****\nTag         : B\nProperties  : Prop\nPropsInline : false\n");
    VX_LogCapture log;
    list.GetMarkConst(0).DumpToLog();
    list.DumpToLog();
    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Texts()[0], "***** Mark *****\nTag         : A\nProperties  : null\nPropsInline : true");
}

}  // namespace
