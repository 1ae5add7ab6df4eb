// Document preferences: binding sections, merging defaults, refused entries.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/preferences/GLOB_PreferencesDoc.h"

namespace {

TEST(PreferencesDocTest, BindingCreatesIndirectDictionariesBesideEachOther)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_PreferencesDoc first(doc, "Trapper");
    GLOB_PreferencesDoc second(doc, "Separator", "<< /Plates 4 >>");
    EXPECT_TRUE(first.IsValid());
    const GLOB_Object prefs = first.GetRootPrefs();
    ASSERT_EQ(prefs.GetType(), GLOB_TypeDict);
    GLOB_Impl* impl = doc.GetImpl();
    EXPECT_TRUE(impl->IsIndirect(prefs));
    EXPECT_TRUE(impl->IsIndirect(prefs.Get("Trapper")));
    EXPECT_EQ(prefs.Get("Separator").GetRequiredInteger("Plates"), 4);
    EXPECT_EQ(second.GetSection().GetRequiredInteger("Plates"), 4);

    // Binding again finds the existing section.
    GLOB_PreferencesDoc again(doc, "Separator");
    EXPECT_EQ(again.GetSection().GetRequiredInteger("Plates"), 4);
}

TEST(PreferencesDocTest, UnboundViewsAreIndependentUntilBound)
{
    GLOB_PreferencesDoc first, second;
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(first.GetDoc().IsValid());
    EXPECT_TRUE(first.GetSectionName().empty());
    EXPECT_TRUE(first.GetSection().IsEmpty());

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    first.Bind(doc, "Trapwright", "<< /Units /Points /Inner << /A 1 >> >>", 0);
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_TRUE(second.GetSection().IsEmpty());
    EXPECT_EQ(first.GetSectionName(), "Trapwright");
    EXPECT_EQ(first.GetDoc().GetImpl(), doc.GetImpl());
    EXPECT_EQ(first.GetSection().GetName("Units", ""), "Points");

    // Binding again replaces document, name and section; deepMerge 1 merges
    // into dictionaries both sides hold, 0 does not.
    GLOB_Doc other = GLOB_NewMemoryDoc();
    other.GetRoot().PutCopied("VAXO_Preferences",
                              other.ParseObject("<< /Trapwright << /Inner << /B 2 >> >> /Tool << >> >>", 0));
    first.Bind(other, "Trapwright", "<< /Inner << /A 1 >> >>", 0);
    EXPECT_EQ(first.GetDoc().GetImpl(), other.GetImpl());
    EXPECT_FALSE(first.GetSection().Get("Inner").GetImpl()->DictKnown(first.GetSection().Get("Inner"), "A"));
    first.Bind(other, "Trapwright", "<< /Inner << /A 1 >> >>", 1);
    EXPECT_EQ(first.GetSection().Get("Inner").GetRequiredInteger("A"), 1);
    EXPECT_EQ(first.GetSection().Get("Inner").GetRequiredInteger("B"), 2);

    other.GetRoot().PutCopied("VAXO_Preferences", other.ParseObject("<< /Tool 3 >>", 0));
    try {
        second.Bind(other, "Tool", nullptr, 0);
        ADD_FAILURE() << "no error";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151016);
    }
}

TEST(PreferencesDocTest, MergeAddsMissingEntriesAndRecursesOnlyWhenAsked)
{
    for (const bool recurse : {false, true}) {
        SCOPED_TRACE(recurse);
        GLOB_Doc doc = GLOB_NewMemoryDoc();
        GLOB_PreferencesDoc prefs(doc, "P", "<< /B << /D 3 >> /A 9 >>");
        prefs.MergeDefaultsFromText("<< /A 1 /B << /C 2 >> /E << /F [1] >> >>", recurse);
        const GLOB_Object section = prefs.GetSection();
        EXPECT_EQ(section.GetRequiredInteger("A"), 9);
        EXPECT_EQ(section.GetRequiredInteger("/B/D"), 3);
        EXPECT_EQ(section.KnownPath("/B/C"), recurse);
        // A direct dictionary of the defaults is stored as an indirect one.
        GLOB_Impl* impl = doc.GetImpl();
        EXPECT_TRUE(impl->IsIndirect(section.Get("E")));
        EXPECT_TRUE(impl->IsIndirect(section.GetPath("/E/F")));
    }
}

TEST(PreferencesDocTest, EntriesOfAnotherKindAreRefused)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    doc.GetRoot().PutInteger(GLOB_KeyVaxoPrefs, 1);
    try {
        GLOB_PreferencesDoc prefs(doc, "P");
        FAIL();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151015);
        EXPECT_EQ(e.GetNarrowMessage(), "the root GLOB_KeyVaxoPrefs value isn't a dict");
    }
    EXPECT_EQ(doc.GetRoot().Get(GLOB_KeyVaxoPrefs).GetType(), GLOB_TypeInteger);

    GLOB_Doc other = GLOB_NewMemoryDoc();
    GLOB_PreferencesDoc bound(other, "Q");
    bound.GetRootPrefs().PutText("P", "text");
    try {
        GLOB_PreferencesDoc prefs(other, "P");
        FAIL();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151016);
        EXPECT_EQ(e.GetNarrowMessage(), "the private prefs value isn't a dict");
    }
    // A defaults text that does not parse leaves the section as it was.
    EXPECT_THROW(bound.MergeDefaultsFromText("<< /A 1", false), GLIB_Exception);
    EXPECT_FALSE(bound.GetSection().KnownPath("A"));
}

}  // namespace
