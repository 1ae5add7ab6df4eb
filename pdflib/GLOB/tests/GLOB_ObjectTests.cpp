// Object handles: typed getters and their messages, printing, empty handles,
// counting of the back end, puts across documents.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

std::string Printed(const GLOB_Object& object)
{
    std::ostringstream out;
    object.Print(out);
    return out.str();
}

class ObjectTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

struct GetterCase {
    const char* name;
    std::function<void(const GLOB_Object&)> put;  // fills "K" (or leaves it absent)
    std::function<std::string(const GLOB_Object&)> get;  // reads "K", the result as text
    int code;  // 0 when no exception
    const char* expected;  // result text, or the exception's message
};

TEST_F(ObjectTest, TypedGettersReturnValuesDefaultsAndExactMessages)
{
    auto none = [](const GLOB_Object&) {};
    auto integer7 = [](const GLOB_Object& d) { d.PutInteger("K", 7); };
    auto real90 = [](const GLOB_Object& d) { d.PutReal("K", 90.0); };
    auto name = [this](const GLOB_Object& d) { d.GetImpl()->DictPut(d, "K", doc.NewName("Pages")); };
    auto text = [](const GLOB_Object& d) { d.PutText("K", std::string("a\0b", 3)); };
    auto boolean = [](const GLOB_Object& d) { d.PutBoolean("K", true); };
    auto null = [this](const GLOB_Object& d) { d.GetImpl()->DictPut(d, "K", doc.NewNull()); };
    auto str = [](auto v) { std::ostringstream o; o << v; return o.str(); };

    const GetterCase cases[] = {
        {"optional integer absent", none, [&](const GLOB_Object& d) { return str(d.GetInteger("K", 0)); }, 0, "0"},
        {"optional integer of a real", real90, [&](const GLOB_Object& d) { return str(d.GetInteger("K", 0)); },
         1151007, "Expecting K to be an integer, found a Real"},
        {"required integer absent", none, [&](const GLOB_Object& d) { return str(d.GetRequiredInteger("K")); },
         1151008, "Unable to find K"},
        {"required integer of a name", name, [&](const GLOB_Object& d) { return str(d.GetRequiredInteger("K")); },
         1151007, "Expecting K to be a Integer, found a Name"},
        {"required integer", integer7, [&](const GLOB_Object& d) { return str(d.GetRequiredInteger("K")); }, 0, "7"},
        {"number of an integer", integer7, [&](const GLOB_Object& d) { return str(d.GetNumber("K", 1.5)); }, 0, "7"},
        {"number of a real", real90, [&](const GLOB_Object& d) { return str(d.GetRequiredNumber("K")); }, 0, "90"},
        {"optional number of a string", text, [&](const GLOB_Object& d) { return str(d.GetNumber("K", 0)); },
         1151007, "Expecting K to be a real, found a String"},
        {"required number of a null", null, [&](const GLOB_Object& d) { return str(d.GetRequiredNumber("K")); },
         1151007, "Expecting K to be a Number, found a Null"},
        {"optional boolean absent", none, [&](const GLOB_Object& d) { return str(d.GetBoolean("K", true)); }, 0, "1"},
        {"required boolean of an integer", integer7,
         [&](const GLOB_Object& d) { return str(d.GetRequiredBoolean("K")); }, 1151007,
         "Expecting K to be a boolean, found a Integer"},
        {"required boolean", boolean, [&](const GLOB_Object& d) { return str(d.GetRequiredBoolean("K")); }, 0, "1"},
        {"name", name, [&](const GLOB_Object& d) { return d.GetRequiredName("K"); }, 0, "Pages"},
        {"optional name absent", none, [&](const GLOB_Object& d) { return d.GetName("K", "Dflt"); }, 0, "Dflt"},
        {"optional name of a boolean", boolean, [&](const GLOB_Object& d) { return d.GetName("K", ""); }, 1151007,
         "Expecting K to be a name, found a Boolean"},
        {"required name of a string", text, [&](const GLOB_Object& d) { return d.GetRequiredName("K"); }, 1151007,
         "Expecting K to be a Name, found a String"},
        {"string keeps zero bytes", text, [&](const GLOB_Object& d) { return d.GetRequiredString("K") == std::string("a\0b", 3) ? "ok" : "bad"; }, 0, "ok"},
        {"required string absent", none, [&](const GLOB_Object& d) { return d.GetRequiredString("K"); }, 1151008,
         "Unable to find K"},
        {"optional string of a name", name, [&](const GLOB_Object& d) { return d.GetString("K", ""); }, 1151007,
         "Expecting K to be a string, found a Name"},
    };
    for (const GetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GLOB_Object dict = doc.NewDict();
        c.put(dict);
        if (c.code == 0) {
            EXPECT_EQ(c.get(dict), c.expected);
            continue;
        }
        try {
            c.get(dict);
            ADD_FAILURE() << "no exception";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), c.code);
            EXPECT_EQ(e.GetNarrowMessage(), c.expected);
        }
    }
}

TEST_F(ObjectTest, PrintWritesEachKind)
{
    const GLOB_Object array = doc.NewArray();
    array.GetImpl()->ArrayPut(array, 0, doc.NewInteger(1));
    array.GetImpl()->ArrayPut(array, 1, doc.NewInteger(2));
    const GLOB_Object pages = doc.NewDict();
    pages.GetImpl()->DictPut(pages, "Type", doc.NewName("Pages"));
    pages.GetImpl()->DictPut(pages, "Pages", doc.NewInteger(3));
    const GLOB_Object nested = doc.NewArray();
    nested.GetImpl()->ArrayPut(nested, 0, doc.NewReal(0.125));
    nested.GetImpl()->ArrayPut(nested, 1, array);
    nested.GetImpl()->ArrayPut(nested, 2, doc.NewBoolean(false));

    const std::pair<GLOB_Object, const char*> rows[] = {
        {GLOB_Object(), "null"},
        {doc.NewNull(), "null"},
        {doc.NewBoolean(true), "true"},
        {doc.NewInteger(-42), "-42"},
        {doc.NewReal(-1.25), "-1.25"},
        {doc.NewName("Type"), "Type"},
        {doc.NewString("ab"), "(ab)"},
        {array, "[ 1 2 ]"},
        {doc.NewArray(), "[ ]"},
        {doc.NewDict(), "-dict- (0 keys)"},
        {pages, "-dict- (2 keys: /Type /Pages)"},
        {nested, "[ 0.125 [ 1 2 ] false ]"},
        {doc.NewMark(), "{mark}"},
    };
    for (const auto& [object, text] : rows)
        EXPECT_EQ(Printed(object), text);

    // An array that contains itself prints its reference the second time.
    const GLOB_Object self = doc.NewArray(0, true);
    self.GetImpl()->ArrayPut(self, 0, doc.NewInteger(1));
    self.GetImpl()->ArrayPut(self, 1, self);
    GLOB_ObjectId id;
    doc.GetImpl()->GetObjectId(id, self);
    EXPECT_EQ(Printed(self), "[ 1 -ref:" + std::to_string(id.m_Number) + ",0- ]");
}

// A back end whose marks report another kind, for the kinds that the
// in-memory store never makes.
class OddKindImpl : public GLOB_Memory_Impl {
public:
    int32_t markKind = GLOB_TypeReference;
    GLOB_ObjectType GetType(const GLOB_Object& object) override
    {
        const GLOB_ObjectType kind = GLOB_Memory_Impl::GetType(object);
        return kind == GLOB_TypeMark ? static_cast<GLOB_ObjectType>(markKind) : kind;
    }
    void GetObjectId(GLOB_ObjectId& out, const GLOB_Object& object) override
    {
        if (GLOB_Memory_Impl::GetType(object) == GLOB_TypeMark)
            out = GLOB_ObjectId(12, 0);
        else
            GLOB_Memory_Impl::GetObjectId(out, object);
    }
};

TEST(ObjectPrint, ReferencesAndUnknownKinds)
{
    auto* impl = new OddKindImpl();
    const GLOB_Doc doc(impl);
    const GLOB_Object odd = doc.NewMark();
    EXPECT_EQ(Printed(odd), "-ref:12,0-");
    impl->markKind = 11;
    EXPECT_EQ(Printed(odd), "Unknown type: 11");
    const GLOB_Object dict = doc.NewDict();
    dict.GetImpl()->DictPut(dict, "K", odd);
    try {
        dict.GetRequiredInteger("K");
        ADD_FAILURE() << "no exception";
    } catch (const GLIB_Exception& e) {
        // A code outside the kind table reads "Unknown", never past the table.
        EXPECT_EQ(e.GetNarrowMessage(), "Expecting K to be a Integer, found a Unknown");
    }
}

TEST_F(ObjectTest, EmptyHandleReadsAsNullInTheDefaultDocument)
{
    const GLOB_Object empty;
    EXPECT_EQ(empty.GetType(), GLOB_TypeNull);
    EXPECT_FALSE(empty.IsContainer());
    EXPECT_EQ(empty.GetDoc().GetImpl(), GLOB_GetDefaultDoc().GetImpl());
    EXPECT_TRUE(empty == doc.NewNull());
    EXPECT_TRUE(empty == GLOB_Object());
    EXPECT_FALSE(empty == doc.NewInteger(0));
    EXPECT_TRUE(doc.NewNull() == empty);
}

TEST_F(ObjectTest, TypeAndSubtypeTests)
{
    const GLOB_Object dict = doc.NewDict();
    dict.GetImpl()->DictPut(dict, "Type", doc.NewName("Annot"));
    dict.GetImpl()->DictPut(dict, "Subtype", doc.NewString("Link"));  // a string, not a name
    EXPECT_TRUE(dict.HasType("Annot"));
    EXPECT_FALSE(dict.HasType("Annot2"));
    EXPECT_FALSE(dict.HasType("Anno"));
    EXPECT_FALSE(dict.HasSubtype("Link"));
    EXPECT_TRUE(dict.HasTypeAndSubtype("Annot", ""));
    EXPECT_FALSE(dict.HasTypeAndSubtype("Annot", "Link"));
    EXPECT_FALSE(doc.NewDict().HasType("Annot"));
}

// A back end that reports its deletion.
class WatchedImpl : public GLOB_Memory_Impl {
public:
    explicit WatchedImpl(bool& deleted) : m_Deleted(deleted) {}
    ~WatchedImpl() override { m_Deleted = true; }

private:
    bool& m_Deleted;
};

TEST(ObjectCounting, LastHandleOfAnyKindDeletesTheBackEnd)
{
    bool deleted = false;
    GLOB_Object survivor;
    {
        GLOB_Doc watched(new WatchedImpl(deleted));
        GLOB_Object dict = watched.NewDict();
        EXPECT_EQ(watched.GetImpl()->GetRefCount(), 2);
        dict = dict;  // self-assignment changes no count
        EXPECT_EQ(watched.GetImpl()->GetRefCount(), 2);
        survivor = watched.NewInteger(5, true);
        GLOB_Object moved(std::move(dict));
        EXPECT_EQ(watched.GetImpl()->GetRefCount(), 3);
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(survivor.GetImpl()->GetRefCount(), 1);
    EXPECT_EQ(survivor.GetImpl()->IntegerValue(survivor), 5);
    survivor = GLOB_Object();
    EXPECT_TRUE(deleted);
}

TEST_F(ObjectTest, PutCopiedCopiesForeignValuesDeeply)
{
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object inner = other.NewDict(0, true);
    inner.PutInteger("N", 1);
    const GLOB_Object dict = doc.NewDict();
    dict.PutCopied("Inner", inner);
    const GLOB_Object stored = dict.Get("Inner");
    EXPECT_EQ(stored.GetImpl(), doc.GetImpl());
    EXPECT_TRUE(stored.GetImpl()->IsIndirect(stored));
    EXPECT_EQ(stored.GetRequiredInteger("N"), 1);

    const GLOB_Object own = doc.NewArray(0, true);
    dict.PutCopied("Own", own);
    EXPECT_TRUE(doc.GetImpl()->IsSameObject(dict.Get("Own"), own));
}

TEST_F(ObjectTest, ObjectVectorMakesArraysInTheGivenOrDefaultDocument)
{
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    GLOB_ObjectVector values{doc.NewInteger(1), other.NewName("X"), GLOB_Object()};
    const GLOB_Object inDoc = values.MakeArray(&doc, true);
    EXPECT_EQ(inDoc.GetImpl(), doc.GetImpl());
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(inDoc));
    EXPECT_EQ(Printed(inDoc), "[ 1 X null ]");
    const GLOB_Object inDefault = values.MakeArray();
    EXPECT_EQ(inDefault.GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_FALSE(inDefault.GetImpl()->IsIndirect(inDefault));
    EXPECT_EQ(Printed(inDefault), "[ 1 X null ]");
}

TEST(ObjectTypeNames, NarrowAndWideNames)
{
    EXPECT_STREQ(GLOB_GetTypeName(GLOB_TypeDict), "Dict");
    EXPECT_STREQ(GLOB_GetTypeName(GLOB_TypeReference), "Reference");
    EXPECT_STREQ(GLOB_GetTypeNameW(GLOB_TypeBoolean), L"Boolean");
    EXPECT_EQ(GLOB_GetTypeNameW(GLOB_TypeBoolean), GLOB_GetTypeNameW(GLOB_TypeBoolean));
    EXPECT_STREQ(GLOB_GetTypeNameW(GLOB_TypeReference), L"Reference");
}

}  // namespace
