// Optional-content configurations: defaults, entries, intent flags, order
// and radio-button groups, reading failures, validation messages and dumps.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CPDF/document/CPDF_OptContentConfig.h"
#include "CPDF_OCTestSupport.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

using octest::Parse;
using octest::Thrown;

namespace {

class ConfigTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Obj(const std::string& text) { return Parse(doc, text); }
    std::string Printed(const GLOB_Object& object)
    {
        std::ostringstream out;
        object.Print(out);
        return out.str();
    }
};

TEST_F(ConfigTest, NewConfigReadsDefaults)
{
    const CPDF_OptContentConfig config(&doc);
    EXPECT_EQ(doc.GetImpl()->DictCountKeys(config.GetDict()), 0);
    EXPECT_EQ(config.GetBaseState(), CPDF_OCBaseStateOn);
    EXPECT_EQ(config.GetIntent(), 4u);
    EXPECT_EQ(config.GetListMode(), CPDF_OCListModeAllPages);
    EXPECT_TRUE(config.GetOnGroups().empty());
    EXPECT_TRUE(config.GetOffGroups().empty());
    EXPECT_TRUE(config.GetAppUsages().empty());
    EXPECT_TRUE(config.GetRBGroups().empty());
    EXPECT_TRUE(config.GetOrder().IsEmpty());
    EXPECT_EQ(config.GetName(), "");
    EXPECT_EQ(config.GetCreator(), "");
    EXPECT_EQ(CPDF_OptContentConfig(nullptr).GetDict().GetImpl(), GLOB_GetDefaultImpl());
}

TEST_F(ConfigTest, EntriesRoundTrip)
{
    CPDF_OptContentConfig config(&doc);
    const CPDF_OptContentGroup a("A", &doc), b("B", &doc), loose("C", nullptr);
    config.SetName("Print view");
    config.SetCreator("Maker");
    config.SetBaseState(CPDF_OCBaseStateUnchanged);
    config.SetOnGroups({a, loose});
    config.SetOffGroups({b});
    config.SetListMode(CPDF_OCListModeVisiblePages);
    config.SetRBGroups({{a, b}, {loose}});
    config.SetAppUsages({CPDF_OptContentAppUsage(CPDF_OCCategoryView, 1u << 2, nullptr)});

    EXPECT_EQ(config.GetName(), "Print view");
    EXPECT_EQ(config.GetCreator(), "Maker");
    EXPECT_EQ(config.GetBaseState(), CPDF_OCBaseStateUnchanged);
    ASSERT_EQ(config.GetOnGroups().size(), 2u);
    EXPECT_TRUE(config.GetOnGroups()[0].GetDict() == a.GetDict());
    EXPECT_EQ(config.GetOnGroups()[1].GetDict().GetImpl(), doc.GetImpl());
    EXPECT_EQ(config.GetOffGroups()[0].GetName(), "B");
    EXPECT_EQ(config.GetListMode(), CPDF_OCListModeVisiblePages);
    const CPDF_OptContentRBGroupList radio = config.GetRBGroups();
    ASSERT_EQ(radio.size(), 2u);
    EXPECT_EQ(radio[0].size(), 2u);
    EXPECT_EQ(radio[1][0].GetName(), "C");
    ASSERT_EQ(config.GetAppUsages().size(), 1u);
    EXPECT_EQ(config.GetAppUsages()[0].GetEvent(), CPDF_OCCategoryView);
    EXPECT_EQ(config.GetAppUsages()[0].GetDict().GetImpl(), doc.GetImpl());
    EXPECT_TRUE(CPDF_OptContentConfig::Validate(config.GetDict(), nullptr));

    config.SetOnGroups({});
    config.SetRBGroups({});
    config.SetAppUsages({});
    EXPECT_FALSE(config.HasOnGroups());
    EXPECT_FALSE(config.HasRBGroups());
    EXPECT_FALSE(config.HasAppUsages());
    config.RemoveName();
    config.RemoveBaseState();
    EXPECT_FALSE(config.HasName());
    EXPECT_EQ(config.GetBaseState(), CPDF_OCBaseStateOn);
}

TEST_F(ConfigTest, IntentFlagsAreStoredAsNameOrArray)
{
    CPDF_OptContentConfig config(&doc);
    const struct {
        uint32_t flags;
        const char* stored; // printed "Intent" (the object layer prints names bare), empty when removed
    } cases[] = {
        {8, "Design"},
        {4 | 16, "[ View All ]"},
        {4 | 8 | 16 | 1, "[ View Design All ]"},
        {0, ""},
        {1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        config.SetIntent(8);
        config.SetIntent(c.flags);
        if (*c.stored == '\0') {
            EXPECT_FALSE(config.HasIntent());
        } else {
            EXPECT_EQ(Printed(config.GetDict().Get("Intent")), c.stored);
            EXPECT_EQ(config.GetIntent(), c.flags & 28u);
        }
    }
    EXPECT_EQ(CPDF_OptContentConfig(Obj("<< /Intent /Foo >>")).GetIntent(), 0u);
    EXPECT_EQ(CPDF_OptContentConfig(Obj("<< /Intent [/Foo /All] >>")).GetIntent(), 16u);
    EXPECT_EQ(CPDF_OptContentConfig::IntentText(28), "View, Design, All");
}

TEST_F(ConfigTest, SetOrderRebuildsOneLevelInTheConfigsDocument)
{
    CPDF_OptContentConfig config(&doc);
    const CPDF_OptContentGroup a("A", &doc);
    const CPDF_OptContentGroup b("B", nullptr);
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    GLOB_Object order = other.NewArray();
    const GLOB_Object nested = other.NewArray();
    nested.GetImpl()->ArrayPut(nested, 0, other.NewString("Label"));
    nested.GetImpl()->ArrayPut(nested, 1, other.CopyObject(a.GetDict(), true));
    nested.GetImpl()->ArrayPut(nested, 2, other.CopyObject(b.GetDict(), true));
    order.GetImpl()->ArrayPut(order, 0, other.CopyObject(a.GetDict(), true));
    order.GetImpl()->ArrayPut(order, 1, nested);
    config.SetOrder(order);

    const GLOB_Object stored = config.GetOrder();
    ASSERT_FALSE(stored.IsEmpty());
    EXPECT_EQ(stored.GetImpl(), doc.GetImpl());
    ASSERT_EQ(doc.GetImpl()->ArrayLength(stored), 2);
    const GLOB_Object storedNested = stored.GetAt(1);
    ASSERT_EQ(doc.GetImpl()->ArrayLength(storedNested), 3);
    EXPECT_EQ(storedNested.GetAt(0).GetText(), "Label");
    EXPECT_EQ(storedNested.GetAt(2).GetRequiredString("Name"), "B");

    std::string messages;
    EXPECT_FALSE(CPDF_OptContentConfig::Validate(config.GetDict(), &messages));
    EXPECT_EQ(messages, "Config Dictionary->Order key is not a dictonary");

    // Setting what an absent "Order" reads as removes the entry.
    config.SetOrder(CPDF_OptContentConfig(&doc).GetOrder());
    EXPECT_FALSE(config.HasOrder());
}

TEST_F(ConfigTest, ReadingFailures)
{
    using Call = std::function<void(const CPDF_OptContentConfig&)>;
    const Call name = [](const CPDF_OptContentConfig& c) { c.GetName(); };
    const Call base = [](const CPDF_OptContentConfig& c) { c.GetBaseState(); };
    const Call intent = [](const CPDF_OptContentConfig& c) { c.GetIntent(); };
    const Call usages = [](const CPDF_OptContentConfig& c) { c.GetAppUsages(); };
    const Call order = [](const CPDF_OptContentConfig& c) { c.GetOrder(); };
    const Call mode = [](const CPDF_OptContentConfig& c) { c.GetListMode(); };
    const Call radio = [](const CPDF_OptContentConfig& c) { c.GetRBGroups(); };
    const Call on = [](const CPDF_OptContentConfig& c) { c.GetOnGroups(); };
    const std::string prefix = "Error reading from key Config Dictionary->";
    const struct {
        const char* text;
        Call call;
        int code;
        std::string message;
    } cases[] = {
        {"<< /Name 3 >>", name, 1128015, prefix + "Name: Value must be a String, found: Integer"},
        {"<< /BaseState /Maybe >>", base, 1128015, prefix + "BaseState: Value is not a valid base state: Maybe"},
        {"<< /BaseState (ON) >>", base, 1128015, prefix + "BaseState: Value must be a Name, found: String"},
        {"<< /Intent [/View 2] >>", intent, 1128015, prefix + "Intent: Array entry must be a Name, found: Integer"},
        {"<< /Intent (View) >>", intent, 1128015, prefix + "Intent: Value must be a name or an array, found: String"},
        {"<< /AS << >> >>", usages, 1128015, prefix + "AS: value must be an Array, found: Dict"},
        {"<< /Order /X >>", order, 1128015, prefix + "Order: Value must be an Array, found: Name"},
        {"<< /ListMode 1 >>", mode, 1128015, prefix + "ListMode: Value must be a Name, found: Integer"},
        {"<< /ListMode /Some >>", mode, 1128015, prefix + "ListMode: Invalid list mode value: Some"},
        {"<< /RBGroups 1 >>", radio, 1128015, prefix + "RBGroups: key has an invalid entry: Must be an array"},
        {"<< /RBGroups [[] 1] >>", radio, 1128015, prefix + "RBGroups: Array has an invalid entry(1): Must be an array"},
        {"<< /RBGroups [[<< /Type /OCG >>]] >>", radio, 1128039,
         "OCG Array has an invalid entry( 0 ): Group Dictionary->Name required key is missing"},
        {"<< /ON [<< /Name (A) >>] >>", on, 1128015,
         prefix + "ONOCG Array has an invalid entry( 0 ): Group Dictionary->Type required key is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CPDF_OptContentConfig config(Obj(c.text));
        const auto [code, message] = Thrown([&] { c.call(config); });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
    }

    // An out-of-range list mode is written as an empty name, which reads back as invalid.
    CPDF_OptContentConfig config(&doc);
    config.SetListMode(static_cast<CPDF_OptContentListMode>(5));
    EXPECT_EQ(Thrown([&] { config.GetListMode(); }).second, prefix + "ListMode: Invalid list mode value: ");
}

TEST_F(ConfigTest, ValidationMessages)
{
    const char* group = "<< /Type /OCG /Name (G) >>";
    const std::string bad = "<< /Type /OCG >>";
    const std::string missingName = "Group Dictionary->Name required key is missing";
    const struct {
        std::string text;
        std::string messages;
    } cases[] = {
        {std::string("<< /Name (N) /BaseState /OFF /ON [") + group + "] /Intent [/View /All] /ListMode /VisiblePages"
             " /Order [" + group + " [" + group + "]] /RBGroups [[" + group + "] []] /AS [<< /Event /View /Category [] >>] >>",
         ""},
        {"5", "Config Dictionary key is not a dictionary"},
        {"<< /Name /N /Creator 1 /BaseState /Maybe >>",
         "Config Dictionary->Name key must be a string\nConfig Dictionary->Creator key must be a string\n"
         "Config Dictionary->BaseState value is not a valid base state: Maybe"},
        {"<< /BaseState (ON) /ON 1 /OFF << >> >>",
         "Config Dictionary->BaseState key must be a name\nConfig Dictionary->ON key must be an array\n"
         "Config Dictionary->OFF key must be an array"},
        {"<< /ON [" + bad + "] /OFF [" + bad + "] >>",
         "Config Dictionary->ON array has an invalid entry: " + missingName +
             "\nConfig Dictionary->OFF key has an invalid array entry: " + missingName},
        {"<< /Intent /Foo >>", "Config Dictionary->Intent is not a valid intent"},
        {"<< /Intent [/View /Foo 3] >>",
         "Config Dictionary->Intent(1) is not a valid intent\nConfig Dictionary->Intent array entry must be a name."},
        {"<< /Intent 3 /AS << >> >>",
         "Config Dictionary->Intent key must be a name or array\nConfig Dictionary->AS value must be an array"},
        {"<< /AS [<< /Category [] >>] >>",
         "Config Dictionary->AS key has an invalid array entry: Application Usage Dictionary is missing required key: Event"},
        {"<< /Order [" + bad + " [(L) " + bad + "] 7] >>",
         "Config Dictionary->Order key has an invalid array entry: " + missingName +
             "\nConfig Dictionary->Order key is not a dictonary"
             "\nConfig Dictionary->Order key has an invalid nested array entry: " + missingName +
             "\nConfig Dictionary->Order key is not a dictionary or array"},
        {"<< /Order 1 /ListMode /Some >>",
         "Config Dictionary->Order value must be an array\nConfig Dictionary->ListMode value is invalid"},
        {"<< /ListMode 2 /RBGroups 3 >>",
         "Config Dictionary->ListMode value must be a name\nConfig Dictionary->RBGroups value must be an array"},
        {std::string("<< /RBGroups [[") + group + " " + group + "] 4 [" + group + " 5 " + bad + "]] >>",
         "Config Dictionary->RBGroups[1] must be an array\nConfig Dictionary->RBGroups[2][1] must be a dict\n"
         "Config Dictionary->RBGroups[2][2] has an invalid entry: " + missingName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string messages = "old";
        EXPECT_EQ(CPDF_OptContentConfig::Validate(Obj(c.text), &messages), c.messages.empty());
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(ConfigTest, DefaultValidationAddsBaseStateAndIntentRules)
{
    const std::string baseState = "Config Dictionary->D: Key is invalid for a default Config, BaseState must be On";
    const std::string view = "Config Dictionary->D: Key is invalid for a default Config, Intent must be View";
    const struct {
        const char* text;
        std::string messages;
    } cases[] = {
        {"<< >>", ""},
        {"<< /BaseState /ON /Intent [/Design /View] >>", ""},
        {"<< /BaseState /Unchanged >>", baseState},
        {"<< /Intent /Foo >>", "Config Dictionary->Intent is not a valid intent\n" + view},
        {"<< /Name 1 /BaseState /OFF /Intent /All >>",
         "Config Dictionary->Name key must be a string\n" + baseState + "\n" + view},
        {"[]", "Config Dictionary key is not a dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string messages = "old";
        EXPECT_EQ(CPDF_OptContentConfig::ValidateDefault(Obj(c.text), &messages), c.messages.empty());
        EXPECT_EQ(messages, c.messages);
    }
    const auto [code, message] =
        Thrown([&] { CPDF_OptContentConfig::ValidateDefault(Obj("<< /BaseState /Maybe >>"), nullptr); });
    EXPECT_EQ(code, 1128015);
    EXPECT_EQ(message, "Error reading from key Config Dictionary->BaseState: Value is not a valid base state: Maybe");
}

TEST_F(ConfigTest, Dump)
{
    CPDF_OptContentConfig config(&doc);
    config.SetName("N");
    config.SetIntent(4 | 8);
    std::ostringstream out;
    out << CPDF_OptContentConfigList{config};
    EXPECT_EQ(out.str(), "\n******* CPDF_OptContentConfig Vector *********\nEntry: 0\n"
                         "\n******* CPDF_OptContentConfig *********\n"
                         "Name        : N\n"
                         "Creator     : \n"
                         "BaseState   : ON\n"
                         "Intent      : View, Design\n"
                         "ListMode    : AllPages\n"
                         "On OCGs...    \n******* CPDF_OptContentGroup Vector *********\n\n"
                         "Off OCGs...   \n******* CPDF_OptContentGroup Vector *********\n\n"
                         "AppUsage...   \n******* CPDF_OptContentAppUsage Vector *********\n\n"
                         "Order...      " + Printed(GLOB_Object()) + "\n"
                         "Radio OCGs... \n******* CPDF_OptContentRBGroup Vector *********\n\n");

    std::ostringstream none;
    EXPECT_EQ(Thrown([&] { none << CPDF_OptContentConfig(Obj("<< /ListMode /X >>")); }).first, 1128015);
    EXPECT_EQ(none.str(), "");
}

} // namespace
