// Named destinations in the "Dests" dictionary and the "Dests" name tree.

#include <gtest/gtest.h>

#include <functional>

#include "CPDF/document/CPDF_Destinations.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF_NavigationTestDoc.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

namespace {

std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128025);
        return e.GetNarrowMessage();
    }
    return "no exception";
}

TEST(CPDF_Destinations, DestsDictionary)
{
    NavTestDoc t(2);
    GLOB_Object out;
    EXPECT_EQ(ErrorOf([&] { CPDF_LookupDest(t.doc, "a", out); }).rfind(". Expecting Destination Dictionary, found: ", 0),
              0u);

    const GLOB_Object dests = t.doc.NewDict();
    dests.PutCopied("plain", t.Dest(0));
    const GLOB_Object wrapped = t.doc.NewDict();
    wrapped.PutCopied("D", t.Dest(1));
    dests.PutCopied("wrapped", wrapped);
    dests.PutInteger("bad", 3);
    t.doc.GetRoot().PutCopied("Dests", dests);

    EXPECT_FALSE(CPDF_LookupDest(t.doc, "absent", out));
    ASSERT_TRUE(CPDF_LookupDest(t.doc, "plain", out));
    EXPECT_TRUE(out.GetAt(0) == t.pages[0]);
    ASSERT_TRUE(CPDF_LookupDest(t.doc, "wrapped", out));
    EXPECT_TRUE(out.GetAt(0) == t.pages[1]);
    EXPECT_EQ(ErrorOf([&] { CPDF_LookupDest(t.doc, "bad", out); }), ". Corrupt Root level Destination Dictionary.");
}

TEST(CPDF_Destinations, NameTreeSearchSkipsBadKidsAndKeys)
{
    NavTestDoc t(3);
    GLOB_Object out;
    EXPECT_EQ(ErrorOf([&] { CPDF_LookupNamedDest(t.doc, "a", 0, out); }).rfind(". Expecting Names Dictionary", 0), 0u);

    const GLOB_Object leaf1 = t.doc.NewDict(0, true);
    leaf1.PutCopied("Names", t.Array({t.doc.NewString("a"), t.Dest(0), t.doc.NewInteger(7), t.Dest(2)}));
    const GLOB_Object leaf2 = t.doc.NewDict(0, true);
    const GLOB_Object wrapped = t.doc.NewDict();
    wrapped.PutCopied("D", t.Dest(1));
    leaf2.PutCopied("Names", t.Array({t.doc.NewString("b"), wrapped, t.doc.NewString("c"), t.doc.NewInteger(1)}));
    const GLOB_Object root = t.doc.NewDict(0, true);
    root.PutCopied("Kids", t.Array({leaf1, t.doc.NewInteger(5), leaf2}));
    const GLOB_Object names = t.doc.NewDict();
    names.PutCopied("Dests", root);
    t.doc.GetRoot().PutCopied("Names", names);

    VX_LogCapture log;
    ASSERT_TRUE(CPDF_LookupNamedDest(t.doc, "b", 0, out));
    EXPECT_TRUE(out.GetAt(0) == t.pages[1]);
    const auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Expecting key element in Names array of Names tree should be a String, found:.", 0), 0u);
    EXPECT_EQ(texts[1], "Kids element in Names Tree should be a Dict, but it is not.");
    EXPECT_FALSE(CPDF_LookupNamedDest(t.doc, "zz", 0, out));
    EXPECT_EQ(ErrorOf([&] { CPDF_LookupNamedDest(t.doc, "c", 0, out); }), ". Corrupt Root level Names Dictionary.");
    EXPECT_THROW(CPDF_LookupNamedDest(t.doc, "b", 1, out), GLIB_FatalException);
}

TEST(CPDF_Destinations, CyclicNameTreeEnds)
{
    NavTestDoc t(1);
    const GLOB_Object node = t.doc.NewDict(0, true);
    node.PutCopied("Kids", t.Array({node}));
    VX_LogCapture log;
    GLOB_Object out;
    EXPECT_FALSE(CPDF_LookupNameTree(t.doc, node, "a", out));
}

}  // namespace
