// Name constants, copy helpers and the default document.

#include <gtest/gtest.h>

#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

bool Same(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl()->IsSameObject(a, b);
}

TEST(Names, TextsWithTwoConstantsAndTheProducerField)
{
    EXPECT_EQ(GLOB_KeySubtype, GLOB_KeySubtype2);
    EXPECT_EQ(GLOB_KeyF, GLOB_KeyFileSpecF);
    EXPECT_EQ(GLOB_KeyID, GLOB_KeyFileSpecID);
    EXPECT_EQ(GLOB_KeyVaxoPrefs, "VAXO_Preferences");
    EXPECT_EQ(GLOB_FontTimesBoldItalic, "Times-BoldItalic");
    EXPECT_LE(GLOB_ProducerValue.size() + 1, GLOB_ProducerFieldSize);

    const GLOB_Object flate = GLOB_MakeFlateFilterDict();
    EXPECT_EQ(flate.GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_FALSE(flate.GetImpl()->IsIndirect(flate));
    EXPECT_EQ(flate.GetRequiredName(GLOB_KeyFilter), "FlateDecode");
    EXPECT_EQ(flate.GetImpl()->DictCountKeys(flate), 1);
}

TEST(CopyHelpers, ShallowCopy)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    EXPECT_TRUE(GLOB_ShallowCopy(doc.NewInteger(1), false).IsEmpty());
    EXPECT_TRUE(GLOB_ShallowCopy(GLOB_Object(), false).IsEmpty());

    const GLOB_Object empty = GLOB_ShallowCopy(doc.NewArray(), true);
    EXPECT_EQ(empty.GetType(), GLOB_TypeArray);
    EXPECT_EQ(empty.GetImpl()->ArrayLength(empty), 0);
    EXPECT_TRUE(empty.GetImpl()->IsIndirect(empty));

    const GLOB_Object shared = doc.NewDict(0, true);
    const GLOB_Object nested = doc.NewArray();
    const GLOB_Object dict = doc.NewDict();
    dict.GetImpl()->DictPut(dict, "Shared", shared);
    dict.GetImpl()->DictPut(dict, "Nested", nested);
    dict.PutInteger("N", 4);
    const GLOB_Object copy = GLOB_ShallowCopy(dict, false);
    EXPECT_FALSE(Same(copy, dict));
    EXPECT_TRUE(Same(copy.Get("Shared"), shared));
    EXPECT_FALSE(Same(copy.Get("Nested"), nested));
    EXPECT_EQ(copy.GetRequiredInteger("N"), 4);
    std::vector<std::string> keys;
    doc.GetImpl()->DictGetKeys(copy, keys, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"Shared", "Nested", "N"}));
}

TEST(CopyHelpers, CopyDictEntryWithinAndAcrossDocuments)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object shared = doc.NewDict(0, true);
    const GLOB_Object source = doc.NewDict();
    source.GetImpl()->DictPut(source, "R", shared);

    const GLOB_Object sameDoc = doc.NewDict();
    GLOB_CopyDictEntry("R", source, sameDoc);
    EXPECT_TRUE(Same(sameDoc.Get("R"), shared));

    const GLOB_Object otherDoc = other.NewDict();
    GLOB_CopyDictEntry("R", source, otherDoc);
    EXPECT_EQ(otherDoc.Get("R").GetImpl(), other.GetImpl());
    EXPECT_TRUE(otherDoc.Get("R").GetImpl()->IsIndirect(otherDoc.Get("R")));
}

TEST(DefaultDoc, FactoryCountsAndResetKeepOldObjectsReadable)
{
    const int32_t before = GLOB_ObjectFactory_UseCount();
    {
        GLOB_ObjectFactory first;
        auto* second = new GLOB_ObjectFactory();
        EXPECT_EQ(GLOB_ObjectFactory_UseCount(), before + 2);
        delete second;
    }
    EXPECT_EQ(GLOB_ObjectFactory_UseCount(), before);
    GLOB_Object kept = GLOB_NewDefaultDocName("Kept");
    EXPECT_EQ(kept.GetDoc().GetImplementationType(), GLOB_ImplMemory);

    GLOB_Impl* old = GLOB_GetDefaultImpl();
    GLOB_ResetDefaultDoc();
    EXPECT_NE(GLOB_GetDefaultImpl(), old);
    EXPECT_EQ(kept.GetNameValue(), "Kept");  // the old back end lives while handles need it
    EXPECT_EQ(kept.GetImpl()->GetRefCount(), 1);

    // Marks made anywhere are in-memory marks of the default document.
    EXPECT_EQ(GLOB_NewDefaultDocMark().GetType(), GLOB_TypeMark);
    EXPECT_EQ(GLOB_MakeDict(2, true).GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_TRUE(GLOB_NewDefaultDocBoolean(true).GetImpl()->BooleanValue(GLOB_NewDefaultDocBoolean(true)));
    EXPECT_EQ(GLOB_NewDefaultDocInteger(-3).GetImpl()->IntegerValue(GLOB_NewDefaultDocInteger(-3)), -3);
}

}  // namespace
