// Object and stream operations that every back end must give alike, run
// against the in-memory back end and the host back end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF_TestHost.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

struct MemoryBackEnd {
    static GLOB_Doc Make() { return GLOB_NewMemoryDoc(); }
};

struct HostBackEnd {
    static GLOB_Doc Make()
    {
        GLOB_Doc doc = COSF_NewDoc();
        doc.Create("%PDF-1.3", 0);
        return doc;
    }
};

template <class BackEnd>
class BackEndSuite : public ::testing::Test {
protected:
    std::unique_ptr<COSF_TestHost> host = std::make_unique<COSF_TestHost>();
    GLOB_Doc doc = BackEnd::Make();
    GLOB_Impl* impl = doc.GetImpl();

    void TearDown() override { doc = GLOB_Doc(); }

    // Every decoded byte of stream data.
    static std::string ReadAll(const GLOB_StreamData& data, int32_t raw = 0)
    {
        return VX_ReadWholeStream(data, raw);
    }
};

using BackEnds = ::testing::Types<MemoryBackEnd, HostBackEnd>;
TYPED_TEST_SUITE(BackEndSuite, BackEnds);

TYPED_TEST(BackEndSuite, ScalarsReadBackWithTheirKinds)
{
    const GLOB_Doc& doc = this->doc;
    EXPECT_EQ(doc.NewNull().GetType(), GLOB_TypeNull);
    EXPECT_EQ(doc.NewInteger(-42).GetType(), GLOB_TypeInteger);
    EXPECT_EQ(this->impl->IntegerValue(doc.NewInteger(-42)), -42);
    EXPECT_TRUE(this->impl->BooleanValue(doc.NewBoolean(true)));
    EXPECT_FALSE(this->impl->BooleanValue(doc.NewBoolean(false)));
    EXPECT_EQ(doc.NewBoolean(true).GetType(), GLOB_TypeBoolean);
    EXPECT_EQ(doc.NewReal(1.5).GetType(), GLOB_TypeReal);
    EXPECT_NEAR(this->impl->RealValue(doc.NewReal(-2.25)), -2.25, 1.0 / 65536);
    EXPECT_EQ(doc.NewName("Type").GetNameValue(), "Type");
    std::string bytes("a\0b\xff", 4);
    std::string read;
    this->impl->StringValue(read, doc.NewString(bytes));
    EXPECT_EQ(read, bytes);  // zero bytes kept
    EXPECT_EQ(doc.NewString(bytes).GetType(), GLOB_TypeString);
    EXPECT_EQ(doc.NewArray().GetType(), GLOB_TypeArray);
    EXPECT_EQ(doc.NewDict().GetType(), GLOB_TypeDict);
}

TYPED_TEST(BackEndSuite, IndirectObjectsHaveIdsAndDirectOnesDoNot)
{
    const GLOB_Doc& doc = this->doc;
    GLOB_ObjectId id;
    this->impl->GetObjectId(id, doc.NewDict(0, false));
    EXPECT_TRUE(id.IsDirect());
    const GLOB_Object indirect = doc.NewDict(0, true);
    EXPECT_TRUE(this->impl->IsIndirect(indirect));
    this->impl->GetObjectId(id, indirect);
    EXPECT_GT(id.m_Number, 0);
    EXPECT_EQ(id.m_Generation, 0);
    EXPECT_FALSE(this->impl->IsIndirect(doc.NewInteger(1)));
}

TYPED_TEST(BackEndSuite, DictionariesPutGetRemoveAndList)
{
    const GLOB_Doc& doc = this->doc;
    GLOB_Impl* impl = this->impl;
    const GLOB_Object dict = doc.NewDict();
    dict.PutInteger("B", 2);
    dict.PutInteger("A", 1);
    dict.PutText("C", "three");
    EXPECT_TRUE(impl->DictKnown(dict, "A"));
    EXPECT_FALSE(impl->DictKnown(dict, "Z"));
    EXPECT_EQ(impl->DictCountKeys(dict), 3);
    EXPECT_EQ(dict.GetRequiredInteger("B"), 2);

    std::vector<std::string> keys;
    impl->DictGetKeys(dict, keys, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
    GLOB_KeyValueList entries;
    impl->DictGetKeyValues(dict, entries, false);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "A");
    EXPECT_EQ(impl->IntegerValue(entries[0].second), 1);
    GLOB_ObjectVector values;
    impl->DictGetValues(dict, values);
    EXPECT_EQ(values.size(), 3u);

    GLOB_Object found;
    EXPECT_TRUE(impl->DictGetIfKnown(dict, "A", found));
    EXPECT_EQ(impl->IntegerValue(found), 1);
    GLOB_Object untouched = doc.NewInteger(7);
    EXPECT_FALSE(impl->DictGetIfKnown(dict, "Z", untouched));
    EXPECT_EQ(impl->IntegerValue(untouched), 7);

    impl->DictRemove(dict, "B");
    EXPECT_FALSE(impl->DictKnown(dict, "B"));
    EXPECT_EQ(impl->DictCountKeys(dict), 2);
    // An absent key reads as Null.
    EXPECT_EQ(dict.Get("B").GetType(), GLOB_TypeNull);
}

TYPED_TEST(BackEndSuite, ArraysInsertPutRemoveInOrder)
{
    const GLOB_Doc& doc = this->doc;
    GLOB_Impl* impl = this->impl;
    const GLOB_Object array = doc.NewArray();
    impl->ArrayInsert(array, 0, doc.NewInteger(3));
    impl->ArrayInsert(array, 0, doc.NewInteger(1));
    impl->ArrayInsert(array, 1, doc.NewInteger(2));
    ASSERT_EQ(impl->ArrayLength(array), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(impl->IntegerValue(array.GetAt(i)), i + 1);
    impl->ArrayPut(array, 1, doc.NewName("Two"));
    EXPECT_EQ(array.GetAt(1).GetNameValue(), "Two");
    impl->ArrayRemove(array, 0);
    ASSERT_EQ(impl->ArrayLength(array), 2);
    EXPECT_EQ(array.GetAt(0).GetNameValue(), "Two");
}

TYPED_TEST(BackEndSuite, IdentityFollowsTheObjectNotTheValue)
{
    const GLOB_Doc& doc = this->doc;
    GLOB_Impl* impl = this->impl;
    const GLOB_Object dict = doc.NewDict(0, true);
    const GLOB_Object holder = doc.NewDict();
    impl->DictPut(holder, "D", dict);
    EXPECT_TRUE(impl->IsSameObject(holder.Get("D"), dict));
    EXPECT_FALSE(impl->IsSameObject(doc.NewDict(0, true), dict));
}

TYPED_TEST(BackEndSuite, CopiesBetweenBackEndsAreDeepAndEqual)
{
    GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object source = other.NewDict();
    source.PutInteger("N", 5);
    source.PutReal("R", 0.5);
    const GLOB_Object inner = other.NewArray(0, true);
    other.GetImpl()->ArrayInsert(inner, 0, other.NewName("X"));
    other.GetImpl()->DictPut(source, "A", inner);

    const GLOB_Object copy = this->doc.CopyObject(source, false);
    EXPECT_EQ(copy.GetImpl(), this->impl);
    EXPECT_TRUE(GLOB_Object::CompareDeep(copy, source));
    EXPECT_EQ(copy.Get("A").GetImpl(), this->impl);
}

TYPED_TEST(BackEndSuite, StreamObjectsKeepTheirDataAndDictionary)
{
    const GLOB_Doc& doc = this->doc;
    std::string payload;
    for (int i = 0; i < 70000; ++i)
        payload.push_back(static_cast<char>('a' + i % 26));
    const GLOB_StreamData data(payload);
    const GLOB_Object extra = doc.NewDict();
    extra.PutInteger("Custom", 9);
    const GLOB_Object stream = doc.NewStream(data, extra);
    ASSERT_EQ(stream.GetType(), GLOB_TypeStream);
    EXPECT_EQ(stream.GetStreamDict().GetRequiredInteger("Custom"), 9);
    EXPECT_EQ(this->impl->GetStreamLength(stream), static_cast<int32_t>(payload.size()));
    EXPECT_EQ(this->ReadAll(stream.GetStreamData()), payload);
}

TYPED_TEST(BackEndSuite, FlateStreamsDecodeThroughTheObjectLayer)
{
    const GLOB_Doc& doc = this->doc;
    const std::string text = "BT /F1 12 Tf (Hello) Tj ET\n";
    const GLOB_StreamData data(text.data(), static_cast<uint32_t>(text.size()), GLOB_SourceModeFlate, GLOB_Object(),
                               GLOB_Object());
    const GLOB_Object stream = doc.NewStream(data, GLOB_Object());
    EXPECT_EQ(stream.GetStreamDict().GetRequiredName("Filter"), "FlateDecode");
    const GLOB_StreamData read = stream.GetStreamData();
    EXPECT_EQ(this->ReadAll(read), text);
    EXPECT_NE(this->ReadAll(read, 1), text);  // raw: still compressed
}

TYPED_TEST(BackEndSuite, StreamsCopyInBothDirections)
{
    const std::string text = "q 1 0 0 1 0 0 cm Q\n";
    const GLOB_StreamData data(text.data(), static_cast<uint32_t>(text.size()), GLOB_SourceModeFlate, GLOB_Object(),
                               GLOB_Object());
    GLOB_Doc memory = GLOB_NewMemoryDoc();
    const GLOB_Object original = memory.NewStream(data, GLOB_Object());
    original.GetStreamDict().PutInteger("Tag", 3);

    const GLOB_Object here = this->doc.CopyObject(original, true);
    ASSERT_EQ(here.GetImpl(), this->impl);
    EXPECT_EQ(here.GetStreamDict().GetRequiredInteger("Tag"), 3);
    EXPECT_EQ(this->ReadAll(here.GetStreamData()), text);

    const GLOB_Object back = memory.CopyObject(here, true);
    EXPECT_EQ(this->ReadAll(back.GetStreamData()), text);
    EXPECT_EQ(back.GetStreamDict().GetRequiredName("Filter"), "FlateDecode");
}

}  // namespace
