// Document preferences: binding sections, merging defaults, refused entries.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/GLOB_PreferencesDoc.h"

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
