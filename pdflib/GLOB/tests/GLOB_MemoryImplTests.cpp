// The in-memory back end: numbering, key order, array gaps, refusals,
// identity and freeing of bodies.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/memory/iGLOB_MemArray.h"
#include "GLOB/memory/iGLOB_MemDict.h"
#include "testsupport/VX_LogCapture.h"

namespace {

class MemoryTest : public ::testing::Test {
protected:
    GLOB_Memory_Impl* impl = new GLOB_Memory_Impl();
    GLOB_Doc doc{impl};

    GLOB_ObjectId IdOf(const GLOB_Object& object)
    {
        GLOB_ObjectId id;
        impl->GetObjectId(id, object);
        return id;
    }
};

TEST_F(MemoryTest, ObjectNumbersStartAfterCatalogAndInfo)
{
    EXPECT_EQ(IdOf(doc.GetRoot()), GLOB_ObjectId(2, 0));
    EXPECT_EQ(IdOf(doc.GetInfoDict()), GLOB_ObjectId(3, 0));
    EXPECT_EQ(IdOf(doc.NewDict(0, true)), GLOB_ObjectId(4, 0));
    EXPECT_EQ(IdOf(doc.NewDict(0, false)), GLOB_ObjectId(-1, -1));
    EXPECT_EQ(IdOf(doc.NewInteger(9, true)), GLOB_ObjectId(5, 0));
    EXPECT_EQ(IdOf(doc.NewName("N", true)), GLOB_ObjectId(6, 0));
    EXPECT_EQ(IdOf(doc.NewReal(1.5, false)), GLOB_ObjectId(-1, -1));
    // Numbers are never reused, even after the object is gone.
    EXPECT_EQ(IdOf(doc.NewArray(0, true)), GLOB_ObjectId(7, 0));
    EXPECT_EQ(impl->GetLastObjectNumber(), 7);
}

TEST_F(MemoryTest, KeysKeepInsertionOrderUnlessSorted)
{
    const GLOB_Object dict = doc.NewDict();
    for (const char* key : {"B", "a", "C", "B", "Ba"})
        dict.PutInteger(key, 1);
    std::vector<std::string> keys;
    impl->DictGetKeys(dict, keys, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "C", "Ba"}));
    impl->DictGetKeys(dict, keys, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "Ba", "C", "a"}));

    // A later put of a present key keeps its place and replaces the value.
    dict.PutInteger("a", 2);
    GLOB_KeyValueList entries;
    impl->DictGetKeyValues(dict, entries, true);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].first, "a");
    EXPECT_EQ(impl->IntegerValue(entries[1].second), 2);
    impl->DictRemove(dict, "B");
    impl->DictRemove(dict, "missing");
    impl->DictGetKeys(dict, keys, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "C", "Ba"}));
    EXPECT_EQ(impl->DictCountKeys(dict), 3);
    GLOB_ObjectVector values;
    impl->DictGetValues(dict, values);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(MemoryTest, ArrayPutFillsGapsInsertAppendsRemoveIgnoresPastEnd)
{
    const GLOB_Object array = doc.NewArray();
    impl->ArrayPut(array, 5, doc.NewInteger(5));
    ASSERT_EQ(impl->ArrayLength(array), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(array.GetAt(i).GetType(), GLOB_TypeNull);
    EXPECT_EQ(impl->IntegerValue(array.GetAt(5)), 5);

    const GLOB_Object two = doc.NewArray();
    impl->ArrayPut(two, 0, doc.NewInteger(0));
    impl->ArrayPut(two, 1, doc.NewInteger(1));
    impl->ArrayInsert(two, 10, doc.NewInteger(10));
    impl->ArrayInsert(two, 0, doc.NewInteger(-1));
    impl->ArrayRemove(two, 7);
    ASSERT_EQ(impl->ArrayLength(two), 4);
    const int expected[] = {-1, 0, 1, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(impl->IntegerValue(two.GetAt(i)), expected[i]);
    impl->ArrayRemove(two, 1);
    EXPECT_EQ(impl->IntegerValue(two.GetAt(1)), 1);
}

TEST(MemoryBodies, SizeHintsReserveLittleAndAppendsGrowGeometrically)
{
    // A count read from a file (a CMap's "2147483647 dict") is a hint: it
    // must not reserve some 100 GB up front.
    const iGLOB_MemDict dict(INT32_MAX);
    EXPECT_LE(dict.Reserved(), 256u);
    EXPECT_EQ(dict.Count(), 0u);
    const iGLOB_MemArray array(INT32_MAX);
    EXPECT_LE(array.Reserved(), 256u);
    EXPECT_EQ(iGLOB_MemDict(10).Reserved(), 10u);

    // Putting at the end, slot by slot, grows the storage geometrically.
    iGLOB_MemArray grown(0);
    GLOB_NativeId null;
    std::size_t capacities = 0, last = 0;
    for (uint32_t i = 0; i < 20000; ++i) {
        grown.Put(i, null);
        if (grown.Reserved() != last) {
            ++capacities;
            last = grown.Reserved();
        }
    }
    EXPECT_EQ(grown.Length(), 20000u);
    EXPECT_LE(capacities, 40u);
    grown.ForgetAll();
}

TEST_F(MemoryTest, AbsentKeysGiveEmptyHandlesAndLeaveOutHandlesAlone)
{
    const GLOB_Object dict = doc.NewDict();
    GLOB_Object out = doc.NewInteger(3);
    impl->DictGet(out, dict, "X");
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(out.GetType(), GLOB_TypeNull);
    out = doc.NewInteger(3);
    EXPECT_FALSE(impl->DictGetIfKnown(dict, "X", out));
    EXPECT_EQ(impl->IntegerValue(out), 3);
    EXPECT_FALSE(impl->DictKnown(dict, "X"));
}

TEST_F(MemoryTest, RefusalsAreFatalAndChangeNothing)
{
    const GLOB_Object array = doc.NewArray();
    const GLOB_Object name = doc.NewName("N");
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { impl->Save(4, 0); }, "Save() method is not supported for memory documents"},
        {[&] { impl->SaveAs(GFIL_FileSpec(), 4); }, "SaveAs() method is not supported for memory documents"},
        {[&] { doc.SetDocSecurity("u", "o", 0, ""); },
         "SetDocSecurity() method is not supported for memory documents"},
        {[&] { GLOB_Object out; impl->DictGet(out, array, "K"); }, "Unexpected object type: 6"},
        {[&] { array.PutInteger("K", 1); }, "Unexpected object type: 6"},
        {[&] { impl->RealValue(name); }, "Unexpected non-numeric type: 4"},
        {[&] { impl->ArrayLength(name); }, "Unexpected object type: 4"},
        {[&] { array.GetAt(0); }, "Array index out of range: 0"},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(message);
        VX_LogCapture log;
        try {
            call();
            ADD_FAILURE() << "not refused";
        } catch (const GLIB_FatalException& e) {
            EXPECT_EQ(GLIB_WideToNarrow(e.GetText()), message);
        }
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, 0u);
        EXPECT_EQ(log.Lines()[0].file, "GLOB_Memory_Impl");
    }
    EXPECT_EQ(impl->ArrayLength(array), 0);
    EXPECT_EQ(impl->RealValue(doc.NewInteger(7)), 7.0);
}

TEST_F(MemoryTest, IdentityOfDirectAndIndirectObjects)
{
    const GLOB_Object indirect = doc.NewDict(0, true);
    const GLOB_Object direct = doc.NewDict();
    GLOB_Object again;
    impl->CopyObject(again, indirect, false);  // the same indirect object
    struct Row {
        GLOB_Object a, b;
        bool same;
    };
    const Row rows[] = {
        {doc.NewInteger(1), doc.NewReal(1.00001), true},
        {doc.NewReal(1.00001), doc.NewInteger(1), true},
        {doc.NewInteger(1), doc.NewReal(1.0001), false},
        {doc.NewName("A"), doc.NewName("A"), true},
        {doc.NewName("A"), doc.NewString("A"), false},
        {doc.NewString(std::string("a\0", 2)), doc.NewString("a"), false},
        {doc.NewDict(), doc.NewDict(), false},
        {direct, direct, true},
        {indirect, again, true},
        {indirect, doc.CopyObject(indirect, true), false},
        {doc.NewInteger(1, true), doc.NewInteger(1), false},
        {doc.NewNull(), GLOB_Object(), true},
        {doc.NewBoolean(true), doc.NewBoolean(false), false},
        {doc.NewMark(), doc.NewMark(), true},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(impl->IsSameObject(rows[i].a, rows[i].b), rows[i].same) << "row " << i;

    // With a handle of another back end the general identity test applies.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const Row across[] = {
        {doc.NewInteger(1), other.NewReal(1.00001), true},
        {doc.NewReal(2.0), other.NewReal(2.0001), false},
        {doc.NewName("A"), other.NewName("A"), true},
        {doc.NewString("A"), other.NewString("B"), false},
        {doc.NewDict(), other.NewDict(), false},
        {doc.NewMark(), other.NewMark(), true},
        {doc.NewNull(), other.NewBoolean(false), false},
        {doc.NewInteger(1, true), other.NewInteger(1), false},
    };
    for (size_t i = 0; i < std::size(across); ++i)
        EXPECT_EQ(impl->IsSameObject(across[i].a, across[i].b), across[i].same) << "across row " << i;
}

TEST_F(MemoryTest, TrappedAndInfoStrings)
{
    doc.SetTrapped("True");
    EXPECT_EQ(doc.GetInfoDict().GetRequiredName("Trapped"), "True");
    doc.SetTrapped("");
    EXPECT_FALSE(impl->DictKnown(doc.GetInfoDict(), "Trapped"));
    doc.SetTrapped("");
    doc.SetInfoString("Title", "T");
    EXPECT_EQ(doc.GetInfoDict().GetRequiredString("Title"), "T");
}

TEST_F(MemoryTest, CreateSetsFlagsAndKeepsCatalog)
{
    const GLOB_Object root = doc.GetRoot();
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_FALSE(doc.HasFile());
    doc.Close();
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_TRUE(doc.Create("%PDF-1.4\r\nrest", 0));
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_TRUE(doc.HasFile());
    EXPECT_TRUE(doc.IsReadOnly());
    EXPECT_EQ(doc.GetHeader(), "%PDF-1.4");
    EXPECT_TRUE(doc.Create("%PDF-1.3", 2));
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_TRUE(impl->IsSameObject(doc.GetRoot(), root));
    EXPECT_EQ(doc.GetPermissions(), 0);
}

TEST_F(MemoryTest, BodiesAreFreedWithTheirLastReference)
{
    const size_t base = impl->CountLiveBodies();
    EXPECT_EQ(base, 2u);  // catalog and information dictionary
    {
        const GLOB_Object integer = doc.NewInteger(1);
        const GLOB_Object real = doc.NewReal(2.5);
        EXPECT_EQ(impl->CountLiveBodies(), base);  // direct scalars have no body
        const GLOB_Object name = doc.NewName("N");
        EXPECT_EQ(impl->CountLiveBodies(), base + 1);
    }
    EXPECT_EQ(impl->CountLiveBodies(), base);

    const GLOB_Object array = doc.NewArray();
    {
        const GLOB_Object dict = doc.NewDict();
        dict.PutText("S", "text");
        impl->ArrayPut(array, 0, dict);
        impl->ArrayPut(array, 1, dict);
    }
    EXPECT_EQ(impl->CountLiveBodies(), base + 3);
    impl->ArrayPut(array, 0, doc.NewNull());
    EXPECT_EQ(impl->CountLiveBodies(), base + 3);  // still held by slot 1
    impl->ArrayRemove(array, 1);
    EXPECT_EQ(impl->CountLiveBodies(), base + 1);  // the dictionary released its string in turn

    const GLOB_Object holder = doc.NewDict();
    holder.PutText("S", "x");
    holder.PutText("S", "y");  // replaced value freed
    EXPECT_EQ(impl->CountLiveBodies(), base + 3);
}

TEST(MemoryTeardown, CyclesAreFreedWithTheDocument)
{
    GLOB_Memory_Impl* impl = new GLOB_Memory_Impl();
    GLOB_Doc doc(impl);
    {
        const GLOB_Object a = doc.NewArray(0, true);
        const GLOB_Object b = doc.NewDict(0, true);
        impl->ArrayPut(a, 0, b);
        impl->DictPut(b, "Parent", a);
        impl->DictPut(b, "Self", b);
        doc.GetRoot().GetImpl()->DictPut(doc.GetRoot(), "Pages", b);
    }
    EXPECT_EQ(impl->CountLiveBodies(), 4u);
    // Dropping the document frees the cycle; the sanitizer build checks that
    // nothing is left.
}

}  // namespace
