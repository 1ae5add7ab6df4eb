// Documents: back-end names, headers, copying trees and rebuilding them.

#include <gtest/gtest.h>

#include <sstream>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Message.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"

#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

bool Indirect(const GLOB_Object& object)
{
    return object.GetImpl()->IsIndirect(object);
}

bool Same(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl()->IsSameObject(a, b);
}

TEST(Doc, ImplementationTypesAndNames)
{
    const GLOB_Doc memory = GLOB_NewMemoryDoc();
    EXPECT_EQ(memory.GetImplementationType(), GLOB_ImplMemory);
    EXPECT_STREQ(memory.GetImplementationName(), "Memory");
    const GLOB_Doc none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetImplementationType(), GLOB_ImplNone);
    EXPECT_STREQ(none.GetImplementationName(), "NoImplementation");
    EXPECT_STREQ(GLOB_GetImplementationTypeName(7), "Acrobat_500");
    EXPECT_STREQ(GLOB_GetImplementationTypeName(4), "NoImplementation");
}

TEST(Doc, HeaderRules)
{
    const std::pair<const char*, bool> rows[] = {
        {"%PDF-1.3", true},        {"%PDF-1.3\r\n", true}, {"%VaxoPrefs-1.0", true},
        {"%!PS-Adobe-3.0", false}, {"PDF-1.3", false},     {"%PDF1.3", false},
        {"%PDF\n-1.3", false},     {"%", false},           {"", false},
    };
    for (const auto& [text, valid] : rows)
        EXPECT_EQ(GLOB_Doc::IsValidHeader(text), valid) << text;
}

class CopyTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Doc other = GLOB_NewMemoryDoc();

    // A direct dictionary holding an indirect dictionary twice and a direct array.
    GLOB_Object MakeTree(const GLOB_Doc& in)
    {
        const GLOB_Object shared = in.NewDict(0, true);
        shared.PutInteger("N", 1);
        const GLOB_Object array = in.NewArray();
        array.GetImpl()->ArrayPut(array, 0, shared);
        array.GetImpl()->ArrayPut(array, 1, in.NewReal(2.5));
        const GLOB_Object root = in.NewDict();
        root.GetImpl()->DictPut(root, "A", shared);
        root.GetImpl()->DictPut(root, "List", array);
        root.PutText("S", "x");
        return root;
    }
};

TEST_F(CopyTest, ShallowCopySharesIndirectObjectsDeepCopyMakesNewOnes)
{
    const GLOB_Object tree = MakeTree(doc);
    const GLOB_Object shallow = doc.CopyObject(tree, false);
    EXPECT_FALSE(Same(shallow, tree));
    EXPECT_TRUE(Same(shallow.Get("A"), tree.Get("A")));
    EXPECT_FALSE(Same(shallow.Get("List"), tree.Get("List")));

    const GLOB_Object deep = doc.CopyObject(tree, true);
    EXPECT_FALSE(Same(deep.Get("A"), tree.Get("A")));
    EXPECT_TRUE(Indirect(deep.Get("A")));
    // Referred to twice, copied once.
    EXPECT_TRUE(Same(deep.Get("A"), deep.Get("List").GetAt(0)));
    EXPECT_TRUE(GLOB_Object::CompareDeep(deep, tree));

    // Keys keep their order in the copy.
    std::vector<std::string> keys;
    doc.GetImpl()->DictGetKeys(deep, keys, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "List", "S"}));
}

TEST_F(CopyTest, CopyIntoAnotherDocumentIsAlwaysDeep)
{
    const GLOB_Object tree = MakeTree(doc);
    const GLOB_Object copy = other.CopyObject(tree, false);
    EXPECT_EQ(copy.GetImpl(), other.GetImpl());
    EXPECT_EQ(copy.Get("A").GetImpl(), other.GetImpl());
    EXPECT_EQ(copy.Get("List").GetAt(0).GetImpl(), other.GetImpl());
    EXPECT_TRUE(Same(copy.Get("A"), copy.Get("List").GetAt(0)));
    EXPECT_TRUE(copy == tree);
    EXPECT_EQ(tree.CopyToDefaultDoc().GetImpl(), GLOB_GetDefaultImpl());
}

TEST_F(CopyTest, SelfReferenceCopiesIntoReferenceToTheCopy)
{
    const GLOB_Object page = doc.NewDict(0, true);
    page.GetImpl()->DictPut(page, "Self", page);
    const GLOB_Object kids = doc.NewArray(0, true);
    kids.GetImpl()->ArrayPut(kids, 0, page);
    page.GetImpl()->DictPut(page, "Kids", kids);

    const GLOB_Object copy = other.CopyObject(page, true);
    EXPECT_TRUE(Same(copy.Get("Self"), copy));
    EXPECT_TRUE(Same(copy.Get("Kids").GetAt(0), copy));
    EXPECT_TRUE(GLOB_Object::CompareDeep(copy, page));
}

TEST_F(CopyTest, StreamsReachedAgainAreCopiedOnce)
{
    // A form whose resources name the form itself, and a second form used twice.
    const GLOB_Object resources = doc.NewDict(0, true);
    const GLOB_Object form = doc.NewStream(GLOB_StreamData(std::string("0 0 1 1 re f")),
                                           doc.ParseObject("<< /Type /XObject /Subtype /Form /Length 12 >>", 0));
    form.PutCopied("Resources", resources);
    const GLOB_Object inner = doc.NewStream(GLOB_StreamData(std::string("n")), doc.ParseObject("<< /Length 1 >>", 0));
    const GLOB_Object xobjects = doc.NewDict();
    xobjects.GetImpl()->DictPut(xobjects, "Fm", form);
    xobjects.GetImpl()->DictPut(xobjects, "In1", inner);
    xobjects.GetImpl()->DictPut(xobjects, "In2", inner);
    resources.GetImpl()->DictPut(resources, "XObject", xobjects);

    const GLOB_Object copy = other.CopyObject(form, true);
    ASSERT_EQ(copy.GetType(), GLOB_TypeStream);
    const GLOB_Object copiedXObjects = copy.Get("Resources").Get("XObject");
    EXPECT_TRUE(Same(copiedXObjects.Get("Fm"), copy));
    EXPECT_TRUE(Same(copiedXObjects.Get("In1"), copiedXObjects.Get("In2")));
    EXPECT_EQ(copiedXObjects.Get("In1").GetImpl(), other.GetImpl());
    // The entries keep their order and the data is the source's.
    GLOB_Object sourceDict, copiedDict;
    doc.GetImpl()->GetStreamDict(sourceDict, form);
    other.GetImpl()->GetStreamDict(copiedDict, copy);
    std::vector<std::string> sourceKeys, keys;
    doc.GetImpl()->DictGetKeys(sourceDict, sourceKeys, true);
    other.GetImpl()->DictGetKeys(copiedDict, keys, true);
    ASSERT_EQ(sourceKeys.back(), "Resources");
    EXPECT_EQ(keys, sourceKeys);
    GLOB_StreamData data;
    other.GetImpl()->GetStreamData(data, copy);
    EXPECT_EQ(VX_ReadWholeStream(data), "0 0 1 1 re f");
}

TEST_F(CopyTest, AStreamWhoseDecodeParmsLeadBackToItCopiesOnce)
{
    // The parameters of a damaged stream name the stream: they are copied
    // before the copy exists, so they meet a Null instead of copying the
    // stream again for ever; a later entry leading back meets the copy.
    const GLOB_Object stream =
        doc.NewStream(GLOB_StreamData(std::string("abc")), doc.ParseObject("<< /Length 3 >>", 0));
    const GLOB_Object parameters = doc.NewDict();
    parameters.GetImpl()->DictPut(parameters, "G", stream);
    GLOB_Object dict;
    doc.GetImpl()->GetStreamDict(dict, stream);
    dict.GetImpl()->DictPut(dict, "DecodeParms", parameters);
    dict.GetImpl()->DictPut(dict, "Back", stream);

    const GLOB_Object copy = other.CopyObject(stream, true);
    ASSERT_EQ(copy.GetType(), GLOB_TypeStream);
    EXPECT_TRUE(Same(copy.Get("Back"), copy));
    GLOB_StreamData data;
    other.GetImpl()->GetStreamData(data, copy);
    EXPECT_EQ(VX_ReadWholeStream(data), "abc");
}

TEST_F(CopyTest, CopyWithMapRedirectsReferencesAndLeavesTheMapAlone)
{
    const GLOB_Object oldPage = doc.NewDict(0, true);
    const GLOB_Object newPage = doc.NewDict(0, true);
    const GLOB_Object annot = doc.NewDict(0, true);
    annot.GetImpl()->DictPut(annot, "P", oldPage);
    const GLOB_Object annots = doc.NewArray();
    annots.GetImpl()->ArrayPut(annots, 0, annot);
    annots.GetImpl()->ArrayPut(annots, 1, oldPage);

    GLOB_ObjectId oldId;
    doc.GetImpl()->GetObjectId(oldId, oldPage);
    GLOB_CopyMap map;
    map[oldId] = newPage;
    const GLOB_Object copy = doc.CopyObjectWithMap(annots, map, true);
    EXPECT_TRUE(Same(copy.GetAt(1), newPage));
    EXPECT_TRUE(Same(copy.GetAt(0).Get("P"), newPage));
    EXPECT_FALSE(Same(copy.GetAt(0), annot));
    EXPECT_EQ(map.size(), 1u);
}

// A back end whose objects include a kind the copy does not know.
class ReferenceImpl : public GLOB_Memory_Impl {
public:
    GLOB_ObjectType GetType(const GLOB_Object& object) override
    {
        const GLOB_ObjectType kind = GLOB_Memory_Impl::GetType(object);
        return kind == GLOB_TypeMark ? GLOB_TypeReference : kind;
    }
};

TEST_F(CopyTest, UnknownKindsCopyAsNull)
{
    const GLOB_Doc odd(new ReferenceImpl());
    const GLOB_Object dict = odd.NewDict();
    dict.GetImpl()->DictPut(dict, "R", odd.NewMark());
    VX_LogCapture log;
    const GLOB_Object copy = doc.CopyObject(dict, true);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"GLOB_Impl::Copy encountered unknown Object type"});
    EXPECT_EQ(log.Lines().at(0).level, 3u);
    EXPECT_EQ(copy.Get("R").GetType(), GLOB_TypeNull);
    EXPECT_TRUE(doc.GetImpl()->DictKnown(copy, "R"));
}

TEST_F(CopyTest, MakeCosObjChoosesIndirectness)
{
    // [ << /Inner << >> /List [ [ ] ] >> ]
    const GLOB_Object inner = other.NewDict();
    const GLOB_Object list = other.NewArray();
    list.GetImpl()->ArrayPut(list, 0, other.NewArray());
    const GLOB_Object dict = other.NewDict();
    dict.GetImpl()->DictPut(dict, "Inner", inner);
    dict.GetImpl()->DictPut(dict, "List", list);
    const GLOB_Object outer = other.NewArray();
    outer.GetImpl()->ArrayPut(outer, 0, dict);

    struct Row {
        uint32_t flags;
        bool outerArray, dict, inner, list, innermost;
    };
    const Row rows[] = {
        {0x00, false, false, false, false, false},
        {0x01, false, true, true, false, false},
        {0x02, false, true, true, false, false},
        {0x30, true, false, false, true, true},
        {0x20, false, false, false, true, true},
        {0x12, true, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        const GLOB_Object made = doc.MakeCosObj(outer, row.flags);
        EXPECT_EQ(made.GetImpl(), doc.GetImpl());
        const GLOB_Object d = made.GetAt(0);
        EXPECT_EQ(Indirect(made), row.outerArray);
        EXPECT_EQ(Indirect(d), row.dict);
        EXPECT_EQ(Indirect(d.Get("Inner")), row.inner);
        EXPECT_EQ(Indirect(d.Get("List")), row.list);
        EXPECT_EQ(Indirect(d.Get("List").GetAt(0)), row.innermost);
        EXPECT_TRUE(made == outer);
    }
    // 0x02 skips the level it is given at.
    const GLOB_Object rebuilt = doc.MakeCosObj(dict, 0x02);
    EXPECT_FALSE(Indirect(rebuilt));
    EXPECT_TRUE(Indirect(rebuilt.Get("Inner")));
    // Marks and references cannot be rebuilt.
    VX_LogCapture log;
    EXPECT_THROW(doc.MakeCosObj(doc.NewMark(), 0), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"MakeCosObj: Unrecognized type: 9"});
    // An object reached twice is rebuilt twice; a cycle is refused, not followed forever.
    const GLOB_Object shared = other.NewDict(0, true);
    const GLOB_Object twice = other.NewArray();
    twice.GetImpl()->ArrayPut(twice, 0, shared);
    twice.GetImpl()->ArrayPut(twice, 1, shared);
    const GLOB_Object rebuiltTwice = doc.MakeCosObj(twice, 0x01);
    EXPECT_FALSE(Same(rebuiltTwice.GetAt(0), rebuiltTwice.GetAt(1)));
    const GLOB_Object cycle = other.NewArray(0, true);
    shared.GetImpl()->DictPut(shared, "Back", cycle);
    cycle.GetImpl()->ArrayPut(cycle, 0, shared);
    log.Clear();
    EXPECT_THROW(doc.MakeCosObj(cycle, 0), GLIB_FatalException);
    EXPECT_EQ(log.Texts().at(0).substr(0, 36), "MakeCosObj: reference cycle through ");
    // Scalars are always direct.
    EXPECT_FALSE(Indirect(doc.MakeCosObj(other.NewInteger(3, true), 0x33)));
}

}  // namespace

namespace {

struct Ping : GLIB_Message {
    std::string Describe() const override { return "Ping"; }
};

struct Watcher : GLIB_MessageTarget {
    int pings = 0;
    void OnPing(const Ping&) { ++pings; }
};

// Records what the hooks see.
class HookedDoc : public GLOB_Doc {
public:
    using GLOB_Doc::GLOB_Doc;
    std::vector<std::string> events;
    void OnOpen() override { events.push_back(IsOpen() ? "open" : "open?"); }
    void OnClose() override
    {
        events.push_back(std::string("close observers=") + std::to_string(GetImpl()->GetDispatcher().GetCount()) +
                         (IsOpen() ? " open" : " closed"));
    }
};

TEST(Doc, CloseDetachesObserversAfterTheHookAndBeforeTheBackEnd)
{
    HookedDoc doc(GLOB_NewMemoryDoc().GetImpl());
    Watcher watcher;
    doc.AddObserver(GLIB_NEW GLIB_Callback<Watcher, Ping>(&watcher, &Watcher::OnPing));
    doc.GetImpl()->GetDispatcher().Send(Ping());
    EXPECT_EQ(watcher.pings, 1);

    doc.Close();
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(doc.GetImpl()->GetDispatcher().GetCount(), 0);
    doc.GetImpl()->GetDispatcher().Send(Ping());
    EXPECT_EQ(watcher.pings, 1);

    EXPECT_TRUE(doc.Create("%PDF-1.3", 2));
    doc.AddObserver(GLIB_NEW GLIB_Callback<Watcher, Ping>(&watcher, &Watcher::OnPing));
    doc.GetImpl()->GetDispatcher().Send(Ping());
    EXPECT_EQ(watcher.pings, 2);
    doc.RemoveObserver(&watcher);
    doc.GetImpl()->GetDispatcher().Send(Ping());
    EXPECT_EQ(watcher.pings, 2);
    EXPECT_EQ(doc.events, (std::vector<std::string>{"close observers=1 open", "open"}));
}

}  // namespace
