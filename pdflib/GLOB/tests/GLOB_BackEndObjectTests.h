#pragma once
// Object and stream tests that every document back end must pass alike. The
// test bodies are written against a document factory only; each back end's
// test program instantiates them with its own factory:
//
//   struct Factory {
//       struct Context { ... };       // kept alive for the whole test
//       static GLOB_Doc Make();       // a new, open, writable document
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, GLOB_BackEndObjectTest, Factory);

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB_StreamRecorder.h"
#include "GLOB_StreamTestSupport.h"

template <class Factory>
class GLOB_BackEndObjectTest : public ::testing::Test {
protected:
    typename Factory::Context context;
    GLOB_Doc doc = Factory::Make();
    GLOB_Doc other = Factory::Make();

    void TearDown() override
    {
        doc = GLOB_Doc();
        other = GLOB_Doc();
    }

    static bool Same(const GLOB_Object& a, const GLOB_Object& b) { return a.GetImpl()->IsSameObject(a, b); }
    static bool Indirect(const GLOB_Object& object) { return object.GetImpl()->IsIndirect(object); }

    static GLOB_Object Array(const GLOB_Doc& in, std::initializer_list<GLOB_Object> elements, bool indirect = false)
    {
        const GLOB_Object array = in.NewArray(0, indirect);
        int32_t i = 0;
        for (const GLOB_Object& element : elements)
            array.GetImpl()->ArrayPut(array, i++, element);
        return array;
    }
    static GLOB_Object Dict(const GLOB_Doc& in, std::initializer_list<std::pair<const char*, GLOB_Object>> entries,
                            bool indirect = false)
    {
        const GLOB_Object dict = in.NewDict(0, indirect);
        for (const auto& [key, value] : entries)
            dict.GetImpl()->DictPut(dict, key, value);
        return dict;
    }

    // A direct dictionary holding an indirect dictionary twice and a direct array.
    static GLOB_Object MakeTree(const GLOB_Doc& in)
    {
        const GLOB_Object shared = in.NewDict(0, true);
        shared.PutInteger("N", 1);
        const GLOB_Object array = Array(in, {shared, in.NewReal(2.5)});
        return Dict(in, {{"A", shared}, {"List", array}, {"S", in.NewString("x")}});
    }

    // Stream data over bytes: plain, or Flate-compressed.
    static GLOB_StreamData Plain(const std::string& bytes) { return GLOB_StreamData(bytes); }
    static GLOB_StreamData Flate(const std::string& bytes)
    {
        return GLOB_StreamData(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeFlate,
                               GLOB_Object(), GLOB_Object());
    }
    // Flate-compressed bytes taken as they are: the decoded length is not
    // known without reading.
    static GLOB_StreamData Compressed(const std::string& bytes)
    {
        const std::string raw = glob_test::ReadAll(Flate(bytes), 1);
        return GLOB_StreamData(raw.data(), static_cast<uint32_t>(raw.size()), GLOB_SourceModeCopy,
                               glob_test::Name("FlateDecode"), GLOB_Object());
    }
    GLOB_Object Stream(const GLOB_Doc& in, const GLOB_StreamData& data, const char* tag = nullptr) const
    {
        GLOB_Object dict;
        if (tag) {
            dict = in.NewDict();
            dict.PutText("Tag", tag);
        }
        return in.NewStream(data, dict);
    }
};

TYPED_TEST_SUITE_P(GLOB_BackEndObjectTest);

TYPED_TEST_P(GLOB_BackEndObjectTest, TypedGettersReadValuesAndReportWrongKinds)
{
    const GLOB_Object dict = this->doc.NewDict();
    dict.PutInteger("I", 7);
    dict.PutReal("R", 0.5);
    dict.PutBoolean("B", true);
    dict.PutText("S", std::string("a\0b", 3));
    this->doc.GetImpl()->DictPut(dict, "N", this->doc.NewName("Page"));
    EXPECT_EQ(dict.GetRequiredInteger("I"), 7);
    EXPECT_DOUBLE_EQ(dict.GetRequiredNumber("I"), 7.0);
    EXPECT_NEAR(dict.GetNumber("R", 0), 0.5, 1.0 / 65536);
    EXPECT_TRUE(dict.GetRequiredBoolean("B"));
    EXPECT_EQ(dict.GetRequiredString("S"), std::string("a\0b", 3));
    EXPECT_EQ(dict.GetName("N", ""), "Page");
    EXPECT_EQ(dict.GetInteger("Missing", -3), -3);

    struct Row {
        const char* key;
        int code;
        std::string message;
    };
    const Row rows[] = {
        {"Missing", 1151008, "Unable to find Missing"},
        {"N", 1151007, "Expecting N to be a Integer, found a Name"},
        {"S", 1151007, "Expecting S to be a Number, found a String"},
    };
    for (const Row& row : rows) {
        try {
            if (std::string(row.key) == "S")
                dict.GetRequiredNumber(row.key);
            else
                dict.GetRequiredInteger(row.key);
            ADD_FAILURE() << row.key;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), row.code) << row.key;
            EXPECT_EQ(e.GetNarrowMessage(), row.message);
        }
    }
}

TYPED_TEST_P(GLOB_BackEndObjectTest, ValuesCompareDeeplyWithinAndAcrossDocuments)
{
    const GLOB_Doc& doc = this->doc;
    const GLOB_Doc memory = GLOB_NewMemoryDoc();
    for (const GLOB_Doc* otherDoc : {static_cast<const GLOB_Doc*>(&this->other), &memory}) {
        const GLOB_Doc& other = *otherDoc;
        struct Row {
            GLOB_Object a, b;
            bool equal;
        };
        const Row rows[] = {
            {doc.NewInteger(1), other.NewReal(1.00001), true},
            {doc.NewInteger(1), other.NewReal(1.0001), false},
            {doc.NewName("A"), other.NewName("A"), true},
            {doc.NewName("A"), other.NewString("A"), false},
            {doc.NewString(std::string("a\0b", 3)), other.NewString(std::string("a\0c", 3)), false},
            {doc.NewBoolean(true), other.NewBoolean(true), true},
            {this->Dict(doc, {{"A", doc.NewInteger(1)}, {"B", doc.NewName("X")}}),
             this->Dict(other, {{"B", other.NewName("X")}, {"A", other.NewReal(1.0)}}), true},
            {this->Dict(doc, {{"A", doc.NewInteger(1)}}),
             this->Dict(other, {{"A", other.NewInteger(1)}, {"B", other.NewInteger(2)}}), false},
            {this->Array(doc, {doc.NewInteger(1), doc.NewInteger(2)}),
             this->Array(other, {other.NewInteger(2), other.NewInteger(1)}), false},
            {this->Array(doc, {doc.NewInteger(1)}, true), this->Array(other, {other.NewInteger(1)}), true},
            {GLOB_Object(), other.NewNull(), true},
        };
        for (size_t i = 0; i < std::size(rows); ++i) {
            EXPECT_EQ(GLOB_Object::CompareDeep(rows[i].a, rows[i].b), rows[i].equal) << "row " << i;
            EXPECT_EQ(GLOB_Object::CompareDeep(rows[i].b, rows[i].a), rows[i].equal) << "row " << i << " swapped";
        }
    }
}

TYPED_TEST_P(GLOB_BackEndObjectTest, CyclicContainersCompareWithoutEndlessRecursion)
{
    auto makePair = [](const GLOB_Doc& in, int32_t tag) {
        const GLOB_Object a = TestFixture::Array(in, {in.NewInteger(tag)}, true);
        const GLOB_Object b = TestFixture::Array(in, {in.NewInteger(2)}, true);
        a.GetImpl()->ArrayPut(a, 1, b);
        b.GetImpl()->ArrayPut(b, 1, a);
        return a;
    };
    const GLOB_Object left = makePair(this->doc, 1);
    EXPECT_TRUE(GLOB_Object::CompareDeep(left, makePair(this->other, 1)));
    EXPECT_FALSE(GLOB_Object::CompareDeep(left, makePair(this->other, 7)));
    EXPECT_TRUE(GLOB_Object::CompareDeep(left, makePair(GLOB_NewMemoryDoc(), 1)));
}

TYPED_TEST_P(GLOB_BackEndObjectTest, ShallowCopySharesIndirectObjectsDeepCopyMakesNewOnes)
{
    const GLOB_Doc& doc = this->doc;
    const GLOB_Object tree = this->MakeTree(doc);
    const GLOB_Object shallow = doc.CopyObject(tree, false);
    EXPECT_TRUE(this->Same(shallow.Get("A"), tree.Get("A")));
    EXPECT_FALSE(this->Same(shallow.Get("List"), tree.Get("List")));

    const GLOB_Object deep = doc.CopyObject(tree, true);
    EXPECT_FALSE(this->Same(deep.Get("A"), tree.Get("A")));
    EXPECT_TRUE(this->Indirect(deep.Get("A")));
    EXPECT_TRUE(this->Same(deep.Get("A"), deep.Get("List").GetAt(0)));  // referred to twice, copied once
    EXPECT_TRUE(GLOB_Object::CompareDeep(deep, tree));
}

TYPED_TEST_P(GLOB_BackEndObjectTest, CopiesIntoOtherDocumentsAreDeepAndKeepCycles)
{
    const GLOB_Doc memory = GLOB_NewMemoryDoc();
    const GLOB_Object page = this->doc.NewDict(0, true);
    page.GetImpl()->DictPut(page, "Self", page);
    page.GetImpl()->DictPut(page, "Kids", this->Array(this->doc, {page}, true));
    for (const GLOB_Doc* target : {static_cast<const GLOB_Doc*>(&this->other), &memory}) {
        const GLOB_Object copy = target->CopyObject(page, false);
        EXPECT_EQ(copy.GetImpl(), target->GetImpl());
        EXPECT_EQ(copy.Get("Kids").GetImpl(), target->GetImpl());
        EXPECT_TRUE(this->Same(copy.Get("Self"), copy));
        EXPECT_TRUE(this->Same(copy.Get("Kids").GetAt(0), copy));
        EXPECT_TRUE(GLOB_Object::CompareDeep(copy, page));
        // And back into this back end from the other.
        const GLOB_Object back = this->doc.CopyObject(copy, false);
        EXPECT_TRUE(this->Same(back.Get("Self"), back));
        EXPECT_TRUE(back == page);
    }
}

TYPED_TEST_P(GLOB_BackEndObjectTest, CopyWithMapRedirectsReferences)
{
    const GLOB_Doc& doc = this->doc;
    const GLOB_Object oldPage = doc.NewDict(0, true);
    const GLOB_Object newPage = doc.NewDict(0, true);
    const GLOB_Object annot = this->Dict(doc, {{"P", oldPage}}, true);
    const GLOB_Object annots = this->Array(doc, {annot, oldPage});
    GLOB_ObjectId oldId;
    doc.GetImpl()->GetObjectId(oldId, oldPage);
    GLOB_CopyMap map;
    map[oldId] = newPage;
    const GLOB_Object copy = doc.CopyObjectWithMap(annots, map, true);
    EXPECT_TRUE(this->Same(copy.GetAt(1), newPage));
    EXPECT_TRUE(this->Same(copy.GetAt(0).Get("P"), newPage));
    EXPECT_FALSE(this->Same(copy.GetAt(0), annot));
    EXPECT_EQ(map.size(), 1u);
}

TYPED_TEST_P(GLOB_BackEndObjectTest, StreamsCompareByDictionaryAndContent)
{
    const GLOB_Doc& doc = this->doc;
    const GLOB_Doc& other = this->other;
    const std::string text = glob_test::Pattern(70000);
    struct Row {
        const char* what;
        GLOB_Object a, b;
        bool equal;
    };
    const Row rows[] = {
        {"same bytes, same filters", this->Stream(doc, this->Flate(text), "t"),
         this->Stream(other, this->Flate(text), "t"), true},
        {"different filters, same decoded bytes", this->Stream(doc, this->Flate(text), "t"),
         this->Stream(other, this->Plain(text), "t"), true},
        {"different filters, one byte more", this->Stream(doc, this->Flate("abc"), "t"),
         this->Stream(other, this->Plain("abcd"), "t"), false},
        {"different filters, one byte more, lengths unknown", this->Stream(doc, this->Compressed("abc"), "t"),
         this->Stream(other, this->Plain("abcd"), "t"), false},
        {"different filters, lengths unknown", this->Stream(doc, this->Compressed(text), "t"),
         this->Stream(other, this->Plain(text), "t"), true},
        {"same filters, one byte differs", this->Stream(doc, this->Plain("abcd")),
         this->Stream(other, this->Plain("abce")), false},
        {"same filters, one byte more", this->Stream(doc, this->Plain("abc")),
         this->Stream(other, this->Plain("abcd")), false},
        {"different other entries", this->Stream(doc, this->Plain("abc"), "t"),
         this->Stream(other, this->Flate("abc"), "u"), false},
        {"entry on one side only", this->Stream(doc, this->Plain("abc"), "t"),
         this->Stream(other, this->Flate("abc")), false},
        {"empty streams", this->Stream(doc, this->Plain("")), this->Stream(other, this->Flate("")), true},
        {"stream and dictionary", this->Stream(doc, this->Plain("")), other.NewDict(), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GLOB_Object::CompareDeep(row.a, row.b), row.equal) << row.what;
        EXPECT_EQ(GLOB_Object::CompareDeep(row.b, row.a), row.equal) << row.what << ", swapped";
    }
    // Against the in-memory copy of itself.
    const GLOB_Object stream = this->Stream(doc, this->Flate(text), "t");
    EXPECT_TRUE(stream == stream.CopyToDefaultDoc());
}

TYPED_TEST_P(GLOB_BackEndObjectTest, StreamsWithEqualDictionariesButDifferentRawLengthsDiffer)
{
    // The "Length" entries are made to agree, so only the data tells them apart.
    const GLOB_Object shorter = this->Stream(this->doc, this->Plain("abc"));
    const GLOB_Object longer = this->Stream(this->other, this->Plain("abcd"));
    shorter.GetStreamDict().PutInteger("Length", 4);
    EXPECT_FALSE(GLOB_Object::CompareDeep(shorter, longer));
    EXPECT_FALSE(GLOB_Object::CompareDeep(longer, shorter));
}

TYPED_TEST_P(GLOB_BackEndObjectTest, StreamDataContentEquality)
{
    const std::string text = glob_test::Pattern(20000);
    auto data = [this](const GLOB_StreamData& source) { return this->Stream(this->doc, source).GetStreamData(); };
    struct Row {
        const char* what;
        GLOB_StreamData a, b;
        bool equal;
    };
    const Row rows[] = {
        {"same bytes", data(this->Plain(text)), data(this->Plain(text)), true},
        {"raw and Flate", data(this->Plain(text)), data(this->Flate(text)), true},
        {"both Flate", data(this->Flate(text)), data(this->Flate(text)), true},
        {"one byte more", data(this->Plain(text)), data(this->Plain(text + "x")), false},
        {"one byte more, Flate", data(this->Flate(text)), data(this->Plain(text + "x")), false},
        {"one byte more, length unknown", data(this->Compressed(text)), data(this->Plain(text + "x")), false},
        {"one byte less, length unknown", data(this->Compressed(text + "x")), data(this->Plain(text)), false},
        {"same, length unknown", data(this->Compressed(text)), data(this->Plain(text)), true},
        {"one byte differs", data(this->Plain("abcd")), data(this->Plain("abce")), false},
        {"empty", data(this->Plain("")), data(this->Flate("")), true},
        {"empty and one byte", data(this->Plain("")), data(this->Plain("a")), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a.IsContentEqual(row.b), row.equal) << row.what;
        EXPECT_EQ(row.b.IsContentEqual(row.a), row.equal) << row.what << ", swapped";
    }
    // Across back ends.
    EXPECT_TRUE(data(this->Flate(text)).IsContentEqual(this->Plain(text)));
    // The read states are closed: the data reads again from the start.
    const GLOB_StreamData once = data(this->Flate(text));
    EXPECT_TRUE(once.IsContentEqual(once));
    EXPECT_EQ(glob_test::ReadAll(once, 0), text);
}

TYPED_TEST_P(GLOB_BackEndObjectTest, EmptyStreamsAreToldWithoutDecodingMuch)
{
    auto data = [this](const GLOB_StreamData& source) { return this->Stream(this->doc, source).GetStreamData(); };
    EXPECT_TRUE(GLOB_IsEmptyStream(data(this->Plain(""))));
    EXPECT_FALSE(GLOB_IsEmptyStream(data(this->Plain("x"))));
    // Flate of nothing: a few raw bytes, empty only when the decoded length is known.
    const GLOB_StreamData unknown = data(this->Compressed(""));
    ASSERT_GT(unknown.GetRawLength(), 0u);
    ASSERT_LE(unknown.GetRawLength(), 16u);
    ASSERT_FALSE(unknown.HasDecodedLength());
    EXPECT_FALSE(GLOB_IsEmptyStream(unknown));
    const GLOB_StreamData known = this->Flate("");
    ASSERT_TRUE(known.HasDecodedLength());
    EXPECT_TRUE(GLOB_IsEmptyStream(known));
    EXPECT_FALSE(GLOB_IsEmptyStream(data(this->Plain(std::string(17, ' ')))));
}

TYPED_TEST_P(GLOB_BackEndObjectTest, MakeCosObjRebuildsStreams)
{
    const std::string text = glob_test::Pattern(5000);
    const GLOB_Object stream = this->Stream(this->other, this->Flate(text), "t");
    stream.GetStreamDict().GetImpl()->DictPut(stream.GetStreamDict(), "Res",
                                              this->Dict(this->other, {{"X", this->other.NewInteger(1)}}));
    const GLOB_Object rebuilt = this->doc.MakeCosObj(stream, 0x01);
    ASSERT_EQ(rebuilt.GetType(), GLOB_TypeStream);
    EXPECT_EQ(rebuilt.GetImpl(), this->doc.GetImpl());
    EXPECT_TRUE(this->Indirect(rebuilt));
    const GLOB_Object dict = rebuilt.GetStreamDict();
    EXPECT_EQ(dict.GetRequiredString("Tag"), "t");
    EXPECT_EQ(dict.GetRequiredName("Filter"), "FlateDecode");
    EXPECT_TRUE(this->Indirect(dict.Get("Res")));  // 0x01 carries down
    EXPECT_EQ(glob_test::ReadAll(rebuilt.GetStreamData(), 0), text);
    EXPECT_TRUE(GLOB_Object::CompareDeep(rebuilt, stream));

    // A stream inside an array, rebuilt from the in-memory back end.
    const GLOB_Doc memory = GLOB_NewMemoryDoc();
    const GLOB_Object array = this->Array(memory, {this->Stream(memory, this->Plain("abc"))});
    const GLOB_Object made = this->doc.MakeCosObj(array, 0x30);
    EXPECT_TRUE(this->Indirect(made));
    EXPECT_EQ(glob_test::ReadAll(made.GetAt(0).GetStreamData(), 0), "abc");

    // A stream whose dictionary leads back to it cannot be rebuilt without a map.
    const GLOB_Object selfish = this->Stream(this->doc, this->Plain("x"));
    const GLOB_Object selfishDict = selfish.GetStreamDict();
    selfishDict.GetImpl()->DictPut(selfishDict, "Self", selfish);
    EXPECT_THROW(this->doc.MakeCosObj(selfish, 0), GLIB_FatalException);
}

TYPED_TEST_P(GLOB_BackEndObjectTest, NewStreamTakesFilterAndLengthFromTheData)
{
    const GLOB_Doc& doc = this->doc;
    const std::string plain = glob_test::Pattern(5000);
    GLOB_StreamData data(glob_test::Name("FlateDecode"), GLOB_Object(), 1);
    glob_test::WriteAll(data, plain);
    data.FinishWriting();

    const GLOB_Doc memory = GLOB_NewMemoryDoc();  // a dictionary of another back end
    for (const GLOB_Doc* from : {&doc, &memory}) {
        const GLOB_Object given = from->NewDict();
        given.PutText("Filter", "Nonsense");
        given.PutText("F", "file.bin");
        given.PutInteger("Length", 99);
        given.PutInteger("Custom", 7);
        const GLOB_Object stream = doc.NewStream(data, given);
        ASSERT_EQ(stream.GetType(), GLOB_TypeStream);
        EXPECT_TRUE(this->Indirect(stream));
        const GLOB_Object dict = stream.GetStreamDict();
        EXPECT_EQ(dict.GetRequiredName("Filter"), "FlateDecode");
        EXPECT_EQ(dict.GetInteger("Length", 0), static_cast<int32_t>(data.GetRawLength()));
        EXPECT_EQ(dict.GetInteger("Custom", 0), 7);
        EXPECT_FALSE(dict.GetImpl()->DictKnown(dict, "F"));
        EXPECT_EQ(given.GetInteger("Length", 0), 99);  // the given dictionary is never changed
        EXPECT_EQ(doc.GetImpl()->GetStreamLength(stream), static_cast<int32_t>(data.GetRawLength()));
        EXPECT_EQ(glob_test::ReadAll(stream.GetStreamData(), 0), plain);
        // Changes through the dictionary handle are the stream's own.
        dict.PutInteger("Later", 1);
        EXPECT_EQ(stream.GetStreamDict().GetInteger("Later", 0), 1);
        EXPECT_EQ(stream.GetInteger("Later", 0), 1);
    }
}

TYPED_TEST_P(GLOB_BackEndObjectTest, ExternalStreamsNameTheirFile)
{
    const GFIL_FileSpec file("/tmp/data.bin");
    const GLOB_Object plain =
        this->doc.NewExternalStream(file, GLOB_Object(), glob_test::Dict({{"Predictor", 2}}), GLOB_Object());
    const GLOB_Object dict = plain.GetStreamDict();
    EXPECT_TRUE(dict.GetImpl()->DictKnown(dict, "F"));
    EXPECT_FALSE(dict.GetImpl()->DictKnown(dict, "FFilter"));
    EXPECT_FALSE(dict.GetImpl()->DictKnown(dict, "FDecodeParms"));
    // A stream without bytes still states its length.
    EXPECT_TRUE(dict.GetImpl()->DictKnown(dict, "Length"));
    EXPECT_EQ(dict.GetInteger("Length", -1), 0);
    EXPECT_EQ(plain.GetStreamData().GetRawLength(), 0u);
    EXPECT_EQ(plain.GetImpl()->GetStreamLength(plain), 0);

    const GLOB_Object filtered = this->doc.NewExternalStream(file, glob_test::Name("FlateDecode"),
                                                             glob_test::Dict({{"Predictor", 2}}), GLOB_Object());
    EXPECT_EQ(filtered.GetStreamDict().GetRequiredName("FFilter"), "FlateDecode");
    EXPECT_EQ(filtered.GetStreamDict().Get("FDecodeParms").GetInteger("Predictor", 0), 2);
    EXPECT_FALSE(filtered.GetStreamDict().Get("F").GetText().empty());
}

TYPED_TEST_P(GLOB_BackEndObjectTest, StreamsCopyBetweenDocumentsWithTheirEntries)
{
    const std::string bytes = glob_test::Pattern(2000);
    const GLOB_StreamData data(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeCopy,
                               GLOB_Object(), GLOB_Object(), 4096);
    const GLOB_Doc memory = GLOB_NewMemoryDoc();
    const GLOB_Object stream = this->Stream(this->doc, data, "t");
    for (const GLOB_Doc* target : {static_cast<const GLOB_Doc*>(&this->doc), static_cast<const GLOB_Doc*>(&this->other), &memory}) {
        const GLOB_Object copy = target->CopyObject(stream, true);
        ASSERT_EQ(copy.GetType(), GLOB_TypeStream);
        EXPECT_EQ(copy.GetImpl(), target->GetImpl());
        if (target == &this->doc) {
            EXPECT_FALSE(this->Same(copy, stream));
        }
        EXPECT_EQ(copy.GetStreamDict().GetRequiredString("Tag"), "t");
        EXPECT_EQ(copy.GetStreamDict().GetInteger("Length", 0), 2000);
        EXPECT_EQ(glob_test::ReadAll(copy.GetStreamData(), 0), bytes);
        EXPECT_TRUE(copy == stream);
    }
    // Within one document a shallow copy of a holder keeps the very stream.
    const GLOB_Object holder = this->Dict(this->doc, {{"S", stream}});
    EXPECT_TRUE(this->Same(this->doc.CopyObject(holder, false).Get("S"), stream));
}

TYPED_TEST_P(GLOB_BackEndObjectTest, ReadingAStreamReachesItsDocumentsObservers)
{
    const std::string bytes = glob_test::Pattern(3000);
    const GLOB_Object stream = this->Stream(this->doc, this->Flate(bytes));
    const GLOB_Object copy = this->other.CopyObject(stream, true);
    glob_test::StreamRecorder here, there;
    here.Listen(*this->doc.GetImpl(), "doc");
    there.Listen(*this->other.GetImpl(), "other");
    EXPECT_EQ(glob_test::ReadAll(copy.GetStreamData(), 0), bytes);
    ASSERT_FALSE(there.m_Log.empty());
    EXPECT_EQ(there.m_Log.front(), "other GLOB_DocStreamOpenMessage");
    EXPECT_TRUE(here.m_Log.empty());
    here.RemoveFromAllDispatchers();
    there.RemoveFromAllDispatchers();
}

REGISTER_TYPED_TEST_SUITE_P(GLOB_BackEndObjectTest, TypedGettersReadValuesAndReportWrongKinds,
                            ValuesCompareDeeplyWithinAndAcrossDocuments,
                            CyclicContainersCompareWithoutEndlessRecursion,
                            ShallowCopySharesIndirectObjectsDeepCopyMakesNewOnes,
                            CopiesIntoOtherDocumentsAreDeepAndKeepCycles, CopyWithMapRedirectsReferences,
                            StreamsCompareByDictionaryAndContent,
                            StreamsWithEqualDictionariesButDifferentRawLengthsDiffer, StreamDataContentEquality,
                            EmptyStreamsAreToldWithoutDecodingMuch, MakeCosObjRebuildsStreams,
                            NewStreamTakesFilterAndLengthFromTheData, ExternalStreamsNameTheirFile,
                            StreamsCopyBetweenDocumentsWithTheirEntries, ReadingAStreamReachesItsDocumentsObservers);
