// Deep comparison of object trees.

#include <gtest/gtest.h>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

class CompareTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Doc other = GLOB_NewMemoryDoc();

    GLOB_Object Dict(const GLOB_Doc& in, std::initializer_list<std::pair<const char*, GLOB_Object>> entries)
    {
        const GLOB_Object dict = in.NewDict();
        for (const auto& [key, value] : entries)
            dict.GetImpl()->DictPut(dict, key, value);
        return dict;
    }
    GLOB_Object Array(const GLOB_Doc& in, std::initializer_list<GLOB_Object> elements, bool indirect = false)
    {
        const GLOB_Object array = in.NewArray(0, indirect);
        int32_t i = 0;
        for (const GLOB_Object& element : elements)
            array.GetImpl()->ArrayPut(array, i++, element);
        return array;
    }
};

TEST_F(CompareTest, ValuesAcrossDocuments)
{
    struct Row {
        GLOB_Object a, b;
        bool equal;
    };
    const Row rows[] = {
        {doc.NewInteger(1), other.NewReal(1.00001), true},
        {doc.NewInteger(1), other.NewReal(1.0001), false},
        {doc.NewReal(2.0), other.NewReal(2.00001), true},
        {doc.NewName("A"), other.NewName("A"), true},
        {doc.NewName("A"), other.NewString("A"), false},
        {doc.NewString(std::string("a\0b", 3)), other.NewString(std::string("a\0c", 3)), false},
        {doc.NewBoolean(true), other.NewBoolean(true), true},
        {doc.NewMark(), other.NewMark(), true},
        {Dict(doc, {{"A", doc.NewInteger(1)}, {"B", doc.NewName("X")}}),
         Dict(other, {{"B", other.NewName("X")}, {"A", other.NewReal(1.0)}}), true},
        {Dict(doc, {{"A", doc.NewInteger(1)}}), Dict(other, {{"A", other.NewInteger(1)}, {"B", other.NewNull()}}),
         false},
        {Dict(doc, {{"A", doc.NewInteger(1)}}), Dict(other, {{"B", other.NewInteger(1)}}), false},
        {Array(doc, {doc.NewInteger(1), doc.NewInteger(2)}), Array(other, {other.NewInteger(1), other.NewInteger(2)}),
         true},
        {Array(doc, {doc.NewInteger(1), doc.NewInteger(2)}), Array(other, {other.NewInteger(2), other.NewInteger(1)}),
         false},
        {Array(doc, {doc.NewInteger(1)}), Array(other, {other.NewInteger(1), other.NewNull()}), false},
        {doc.NewDict(0, true), other.NewDict(), true},
        {GLOB_Object(), other.NewNull(), true},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(GLOB_Object::CompareDeep(rows[i].a, rows[i].b), rows[i].equal) << "row " << i;
        EXPECT_EQ(GLOB_Object::CompareDeep(rows[i].b, rows[i].a), rows[i].equal) << "row " << i << " swapped";
    }
}

TEST_F(CompareTest, ArraysThatContainEachOtherCompareWithoutEndlessRecursion)
{
    auto makePair = [this](const GLOB_Doc& in, int32_t tag) {
        const GLOB_Object a = Array(in, {in.NewInteger(tag)}, true);
        const GLOB_Object b = Array(in, {in.NewInteger(2)}, true);
        a.GetImpl()->ArrayPut(a, 1, b);
        b.GetImpl()->ArrayPut(b, 1, a);
        return a;
    };
    const GLOB_Object left = makePair(doc, 1);
    EXPECT_TRUE(GLOB_Object::CompareDeep(left, makePair(other, 1)));
    EXPECT_FALSE(GLOB_Object::CompareDeep(left, makePair(other, 7)));

    // The memo records pair results; reusing it answers from it.
    GLOB_EqualityMemoHolder memo;
    EXPECT_TRUE(GLOB_Object::IsDeepEqual(left, makePair(doc, 1), memo));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->size(), 2u);
}

TEST_F(CompareTest, DictionaryCyclesThroughSelfReference)
{
    auto make = [this](const GLOB_Doc& in, const char* value) {
        const GLOB_Object dict = in.NewDict(0, true);
        dict.GetImpl()->DictPut(dict, "Self", dict);
        dict.GetImpl()->DictPut(dict, "V", in.NewName(value));
        return dict;
    };
    EXPECT_TRUE(make(doc, "x") == make(other, "x"));
    EXPECT_FALSE(make(doc, "x") == make(other, "y"));
}

}  // namespace
