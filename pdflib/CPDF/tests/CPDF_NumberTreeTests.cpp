// Number trees: floor, ceiling and exact searches, insertion, leaf splits.

#include <gtest/gtest.h>

#include "CPDF/document/CPDF_NumberTree.h"
#include "GLIB/GLIB_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

class NumberTreeTest : public ::testing::Test {
protected:
    GLOB_Object Leaf(std::initializer_list<int32_t> keys, bool withLimits)
    {
        GLOB_Object leaf = doc.NewDict(0, true);
        GLOB_ObjectVector nums;
        for (int32_t key : keys) {
            nums.push_back(doc.NewInteger(key));
            nums.push_back(doc.NewInteger(key * 100));
        }
        leaf.PutCopied(CPDF_PdfKeyNums, nums.MakeArray(&doc));
        if (withLimits)
            leaf.PutCopied(CPDF_PdfKeyLimits,
                           GLOB_ObjectVector{doc.NewInteger(*keys.begin()), doc.NewInteger(*(keys.end() - 1))}.MakeArray(&doc));
        return leaf;
    }

    // "key" or "none".
    std::string Found(const CPDF_NumberTree& tree, int32_t number, int32_t match)
    {
        int32_t key = 0;
        GLOB_Object value;
        if (!tree.Find(number, &key, &value, match))
            return "none";
        EXPECT_EQ(value.GetImpl()->IntegerValue(value), key * 100);
        return std::to_string(key);
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(NumberTreeTest, SearchesInALeafAndAcrossKids)
{
    const CPDF_NumberTree leaf(Leaf({0, 5, 10}, false));
    struct Case {
        int32_t number;
        int32_t match;
        const char* found;
    };
    const Case leafCases[] = {{7, CPDF_NTM_Floor, "5"},    {10, CPDF_NTM_Floor, "10"},   {-1, CPDF_NTM_Floor, "none"},
                              {7, CPDF_NTM_Ceiling, "10"}, {11, CPDF_NTM_Ceiling, "none"}, {-3, CPDF_NTM_Ceiling, "0"},
                              {7, CPDF_NTM_Exact, "none"}, {5, CPDF_NTM_Exact, "5"}};
    for (const Case& c : leafCases)
        EXPECT_EQ(Found(leaf, c.number, c.match), c.found) << c.number << " " << c.match;

    const GLOB_Object root = doc.NewDict(0, true);
    root.PutCopied(CPDF_PdfKeyKids, GLOB_ObjectVector{Leaf({0, 9}, true), Leaf({20, 29}, true)}.MakeArray(&doc));
    const CPDF_NumberTree tree(root);
    EXPECT_EQ(Found(tree, 15, CPDF_NTM_Floor), "9");
    EXPECT_EQ(Found(tree, 15, CPDF_NTM_Ceiling), "20");
    EXPECT_EQ(Found(tree, 15, CPDF_NTM_Exact), "none");
    EXPECT_EQ(tree.GetCount(), 4);

    // Inserting 15 goes to the nearer second kid, whose limits widen.
    tree.Insert(15, doc.NewInteger(1500));
    EXPECT_EQ(Found(tree, 15, CPDF_NTM_Exact), "15");
    const GLOB_Object limits = root.Get(CPDF_PdfKeyKids).GetAt(1).Get(CPDF_PdfKeyLimits);
    EXPECT_EQ(limits.GetAt(0).GetImpl()->IntegerValue(limits.GetAt(0)), 15);
    EXPECT_EQ(root.Get(CPDF_PdfKeyKids).GetAt(0).Get(CPDF_PdfKeyNums).GetImpl()->ArrayLength(
                  root.Get(CPDF_PdfKeyKids).GetAt(0).Get(CPDF_PdfKeyNums)),
              4);
}

TEST_F(NumberTreeTest, InsertionBuildsReplacesAndSplits)
{
    const GLOB_Object root = doc.NewDict(0, true);
    const CPDF_NumberTree tree(root);
    tree.Insert(3, doc.NewInteger(300));
    EXPECT_TRUE(root.Get(CPDF_PdfKeyNums).GetImpl()->IsIndirect(root.Get(CPDF_PdfKeyNums)));
    EXPECT_EQ(tree.GetCount(), 1);
    tree.Insert(3, doc.NewInteger(301));
    EXPECT_EQ(tree.GetCount(), 1);
    GLOB_Object value;
    ASSERT_TRUE(tree.Find(3, nullptr, &value, CPDF_NTM_Exact));
    EXPECT_EQ(value.GetImpl()->IntegerValue(value), 301);

    const GLOB_Object full = doc.NewDict(0, true);
    const CPDF_NumberTree big(full);
    for (int32_t key = 19; key >= 0; --key)
        big.Insert(key, doc.NewInteger(key * 100));
    big.Insert(25, doc.NewInteger(2500));
    EXPECT_FALSE(full.GetImpl()->DictKnown(full, CPDF_PdfKeyNums));
    EXPECT_FALSE(full.GetImpl()->DictKnown(full, CPDF_PdfKeyLimits));
    const GLOB_Object kids = full.Get(CPDF_PdfKeyKids);
    ASSERT_EQ(kids.GetImpl()->ArrayLength(kids), 2);
    auto limitsOf = [&](int32_t kid) {
        const GLOB_Object limits = kids.GetAt(kid).Get(CPDF_PdfKeyLimits);
        return std::to_string(limits.GetAt(0).GetImpl()->IntegerValue(limits.GetAt(0))) + "-" +
               std::to_string(limits.GetAt(1).GetImpl()->IntegerValue(limits.GetAt(1)));
    };
    EXPECT_EQ(limitsOf(0), "0-9");
    EXPECT_EQ(limitsOf(1), "10-25");
    EXPECT_EQ(big.GetCount(), 21);
    for (int32_t key = 0; key < 20; ++key)
        EXPECT_EQ(Found(big, key, CPDF_NTM_Exact), std::to_string(key));
}

TEST_F(NumberTreeTest, KidsLeadingBackToAnAncestorEndTheWalk)
{
    const GLOB_Object root = doc.NewDict(0, true);
    const GLOB_Object inner = doc.NewDict(0, true);
    inner.PutCopied(CPDF_PdfKeyLimits, GLOB_ObjectVector{doc.NewInteger(0), doc.NewInteger(9)}.MakeArray(&doc));
    inner.PutCopied(CPDF_PdfKeyKids, GLOB_ObjectVector{inner}.MakeArray(&doc));
    root.PutCopied(CPDF_PdfKeyKids, GLOB_ObjectVector{inner}.MakeArray(&doc));
    const CPDF_NumberTree tree(root);
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_FALSE(tree.Find(5, nullptr, nullptr, CPDF_NTM_Floor));
    EXPECT_THROW(tree.Insert(5, doc.NewInteger(1)), GLIB_Exception);
}

// A kid without "Limits" (or with a short one) has no range to be chosen by:
// searches pass it over, and an insert with no kid to choose is refused.
TEST_F(NumberTreeTest, KidsWithoutLimitsArePassedOver)
{
    const GLOB_Object root = doc.NewDict(0, true);
    const GLOB_Object bare = Leaf({0, 2}, false);
    const GLOB_Object shortLimits = Leaf({4}, false);
    shortLimits.PutCopied(CPDF_PdfKeyLimits, GLOB_ObjectVector{doc.NewInteger(4)}.MakeArray(&doc));
    const GLOB_Object good = Leaf({6, 8}, true);
    root.PutCopied(CPDF_PdfKeyKids, GLOB_ObjectVector{bare, shortLimits, good}.MakeArray(&doc));
    const CPDF_NumberTree tree(root);
    EXPECT_EQ(Found(tree, 7, CPDF_NTM_Floor), "6");
    EXPECT_EQ(Found(tree, 1, CPDF_NTM_Ceiling), "6");
    EXPECT_FALSE(tree.Find(2, nullptr, nullptr, CPDF_NTM_Exact));
    tree.Insert(3, doc.NewInteger(300));
    EXPECT_EQ(Found(tree, 3, CPDF_NTM_Exact), "3");

    const GLOB_Object unranked = doc.NewDict(0, true);
    unranked.PutCopied(CPDF_PdfKeyKids, GLOB_ObjectVector{Leaf({1}, false)}.MakeArray(&doc));
    EXPECT_FALSE(CPDF_NumberTree(unranked).Find(1, nullptr, nullptr, CPDF_NTM_Floor));
    EXPECT_THROW(CPDF_NumberTree(unranked).Insert(1, doc.NewInteger(1)), GLIB_Exception);
}

}  // namespace
