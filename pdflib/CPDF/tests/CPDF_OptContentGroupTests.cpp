// Optional-content groups: creation, intents, usage, validation messages,
// reading failures and group arrays across back ends.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_OptContentGroup.h"
#include "CPDF/document/CPDF_OptContentUsage.h"
#include "CPDF_OCTestSupport.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

using octest::Parse;
using octest::Thrown;

namespace {

class GroupTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Obj(const std::string& text) { return Parse(doc, text); }
};

TEST_F(GroupTest, NewGroupHoldsTypeAndNameInItsDocument)
{
    CPDF_OptContentGroup group("Layer 1", &doc);
    const GLOB_Object dict = group.GetDict();
    EXPECT_EQ(dict.GetImpl(), doc.GetImpl());
    EXPECT_TRUE(dict.HasType("OCG"));
    EXPECT_EQ(group.GetName(), "Layer 1");
    group.SetName("Renamed");
    EXPECT_EQ(dict.GetRequiredString("Name"), "Renamed");

    const CPDF_OptContentGroup loose("Loose", nullptr);
    EXPECT_EQ(loose.GetDict().GetImpl(), GLOB_GetDefaultImpl());

    // Copies share the dictionary.
    CPDF_OptContentGroup copy = group;
    copy.SetName("Shared");
    EXPECT_EQ(group.GetName(), "Shared");
}

TEST_F(GroupTest, ImplicitViewIntentAndItsChanges)
{
    CPDF_OptContentGroup group("G", &doc);
    EXPECT_EQ(group.GetIntents(), std::vector<std::string>{"View"});
    EXPECT_TRUE(group.HasViewIntent());
    EXPECT_FALSE(group.HasDesignIntent());
    EXPECT_FALSE(group.HasIntentEntry());

    // Removing the implicit View leaves the key absent: still View.
    group.RemoveViewIntent();
    EXPECT_FALSE(group.HasIntentEntry());
    EXPECT_TRUE(group.HasViewIntent());

    group.AddDesignIntent();
    EXPECT_EQ(group.GetIntents(), (std::vector<std::string>{"View", "Design"}));
    EXPECT_EQ(group.GetDict().Get("Intent").GetType(), GLOB_TypeArray);

    group.RemoveViewIntent();
    const GLOB_Object intent = group.GetDict().Get("Intent");
    EXPECT_EQ(intent.GetType(), GLOB_TypeName) << "one name is stored as a name";
    EXPECT_EQ(intent.GetNameValue(), "Design");
    EXPECT_FALSE(group.HasViewIntent());

    group.RemoveDesignIntent();
    EXPECT_FALSE(group.HasIntentEntry());

    group.SetIntents({"Design", "View"});
    group.AddIntent("View"); // already there: nothing changes
    EXPECT_EQ(group.GetIntents(), (std::vector<std::string>{"Design", "View"}));
    group.SetIntents({});
    EXPECT_FALSE(group.HasIntentEntry());
}

TEST_F(GroupTest, UsageIsDetachedUntilSetAndCopiedIntoTheGroupsDocument)
{
    CPDF_OptContentGroup group("G", &doc);
    EXPECT_FALSE(group.HasUsage());
    CPDF_OptContentUsage usage = group.GetUsage();
    EXPECT_EQ(usage.GetDict().GetImpl(), GLOB_GetDefaultImpl());
    usage.SetViewState(true);
    EXPECT_FALSE(group.HasUsage());

    group.SetUsage(usage);
    ASSERT_TRUE(group.HasUsage());
    const CPDF_OptContentUsage stored = group.GetUsage();
    EXPECT_EQ(stored.GetDict().GetImpl(), doc.GetImpl());
    EXPECT_TRUE(stored.GetViewState());
    group.RemoveUsage();
    EXPECT_FALSE(group.HasUsage());
}

TEST_F(GroupTest, ValidationMessages)
{
    const struct {
        const char* text;
        const char* messages;
    } cases[] = {
        {"<< /Type /OCG /Name (A) >>", ""},
        {"<< /Type /OCG /Name (A) /Intent [/View /Design] /Usage << /View << /ViewState /ON >> >> >>", ""},
        {"[1 2]", "Group Dictionary key must be a dict, found: Array"},
        {"<< >>", "Group Dictionary->Type required key is missing\nGroup Dictionary->Name required key is missing"},
        {"<< /Type /OCMD /Name (A) >>", "Group Dictionary->Type key must have value: OCG, found: OCMD"},
        {"<< /Type /OCG /Name (A) /Intent /All >>",
         "Group Dictionary->Intent key is invalid:  key must be View or Design"},
        {"<< /Type /OCG /Name (A) /Intent [/View 5 /Foo] >>",
         "Group Dictionary->Intent has an invalid entry (1):  key must be a name\n"
         "Group Dictionary->Intent has an invalid entry (2):  key must be View or Design"},
        {"<< /Type /OCG /Name (A) /Intent 5 >>", ""},
        {"<< /Type /OCG /Name (A) /Usage 3 >>", "Group Dictionary->Usage key is invalid: Usage dictionary key is not a dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string messages = "old text";
        EXPECT_EQ(CPDF_OptContentGroup::Validate(Obj(c.text), &messages), *c.messages == '\0');
        EXPECT_EQ(messages, c.messages);
    }
    EXPECT_FALSE(CPDF_OptContentGroup::Validate(GLOB_Object(), nullptr));
}

TEST_F(GroupTest, ReadingFailures)
{
    const struct {
        const char* text;
        std::function<void(const CPDF_OptContentGroup&)> call;
        const char* message;
    } cases[] = {
        {"<< /Type /OCG >>", [](const CPDF_OptContentGroup& g) { g.GetName(); },
         "Error reading from key Group Dictionary->Name: Value must be a String, found: Null"},
        {"<< /Type /OCG /Name /N >>", [](const CPDF_OptContentGroup& g) { g.GetName(); },
         "Error reading from key Group Dictionary->Name: Value must be a String, found: Name"},
        {"<< /Intent /All >>", [](const CPDF_OptContentGroup& g) { g.GetIntents(); },
         "Error reading from key Group Dictionary->Intent = All : Invalid value:  key must be View or Design"},
        {"<< /Intent [/View 5] >>", [](const CPDF_OptContentGroup& g) { g.HasIntent("Design"); },
         "Error reading from key Group Dictionary->Intent(1) = 5 : Array has an invalid entry:  key must be a name"},
        {"<< /Intent 5 >>", [](const CPDF_OptContentGroup& g) { g.GetIntents(); },
         "Error reading from key Group Dictionary->Intent: Value must be a Name or Array of Names, found: Integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CPDF_OptContentGroup group(Obj(c.text));
        const auto [code, message] = Thrown([&] { c.call(group); });
        EXPECT_EQ(code, 1128015);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(GroupTest, PrintReadsBeforeWriting)
{
    CPDF_OptContentGroup group("Layer", &doc);
    group.AddDesignIntent();
    std::ostringstream out;
    out << static_cast<const CPDF_OptContentBase&>(group);
    EXPECT_EQ(out.str().rfind("\n******* CPDF_OptContentGroup *********\nName            : Layer\n"
                              "Intent          : View, Design\nUsage... \n******* CPDF_OptContentUsage *********\n",
                              0),
              0u)
        << out.str();

    std::ostringstream none;
    EXPECT_EQ(Thrown([&] { CPDF_OptContentGroup(Obj("<< /Name (A) /Intent 5 >>")).Print(none); }).first, 1128015);
    EXPECT_EQ(none.str(), "");

    std::ostringstream list;
    list << CPDF_OptContentGroupList{group};
    EXPECT_EQ(list.str().rfind("\n******* CPDF_OptContentGroup Vector *********\nEntry: 0\n******* CPDF_OptContentGroup", 0),
              0u);
}

TEST_F(GroupTest, GroupArraysReferToGroupsOfTheSameDocumentAndCopyOthers)
{
    const CPDF_OptContentGroup own("Own", &doc);
    const CPDF_OptContentGroup loose("Loose", nullptr);
    const GLOB_Object array = CPDF_MakeGroupArray({own, loose}, doc);
    EXPECT_EQ(array.GetImpl(), doc.GetImpl());
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(array));
    ASSERT_EQ(doc.GetImpl()->ArrayLength(array), 2);
    EXPECT_TRUE(array.GetAt(0) == own.GetDict());
    EXPECT_EQ(array.GetAt(1).GetImpl(), doc.GetImpl());

    const CPDF_OptContentGroupList read = CPDF_ReadGroupArray(array);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].GetName(), "Loose");
    EXPECT_TRUE(CPDF_ReadGroupArray(Obj("<< >>")).empty());
    EXPECT_EQ(doc.GetImpl()->ArrayLength(CPDF_MakeGroupArray({}, doc)), 0);

    const GLOB_Object holder = doc.NewDict();
    CPDF_WriteGroupArrayToKey({loose}, "ON", holder);
    EXPECT_EQ(CPDF_ReadGroupArrayFromKey(holder, "ON", "Config Dictionary").front().GetName(), "Loose");
    CPDF_WriteGroupArrayToKey({}, "ON", holder);
    EXPECT_FALSE(doc.GetImpl()->DictKnown(holder, "ON"));
    EXPECT_TRUE(CPDF_ReadGroupArrayFromKey(holder, "ON", "Config Dictionary").empty());
}

TEST_F(GroupTest, GroupArrayFailures)
{
    const auto [code, message] = Thrown([&] { CPDF_ReadGroupArray(Obj("[<< /Type /OCG /Name (A) >> << /Type /OCG >>]")); });
    EXPECT_EQ(code, 1128039);
    EXPECT_EQ(message, "OCG Array has an invalid entry( 1 ): Group Dictionary->Name required key is missing");

    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"<< /OCGs << >> >>", "Error reading from key Properties Dictionary->OCGs: Value must be an Array, got: Dict"},
        {"<< /OCGs [5] >>",
         "Error reading from key Properties Dictionary->OCGsOCG Array has an invalid entry( 0 ): "
         "Group Dictionary key must be a dict, found: Integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [keyCode, keyMessage] =
            Thrown([&] { CPDF_ReadGroupArrayFromKey(Obj(c.text), "OCGs", "Properties Dictionary"); });
        EXPECT_EQ(keyCode, 1128015);
        EXPECT_EQ(keyMessage, c.message);
    }
}

} // namespace
