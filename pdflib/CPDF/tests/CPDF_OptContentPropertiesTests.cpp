// The catalog's optional-content properties: document operations, a full
// set/get round trip into another document, validation and group access.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CPDF/document/CPDF_OptContentProperties.h"
#include "CPDF_OCTestSupport.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

using octest::Parse;
using octest::Thrown;

namespace {

class PropertiesTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Obj(const std::string& text) { return Parse(doc, text); }
};

TEST_F(PropertiesTest, DocumentWithoutPropertiesGivesUnstoredDefaults)
{
    EXPECT_FALSE(CPDF_HasOptContentProperties(doc));
    const CPDF_OptContentProperties properties = CPDF_GetOptContentProperties(doc);
    EXPECT_FALSE(CPDF_HasOptContentProperties(doc));
    const GLOB_Object dict = properties.GetDict();
    EXPECT_EQ(dict.GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_EQ(GLOB_GetDefaultImpl()->ArrayLength(dict.Get("OCGs")), 0);
    EXPECT_EQ(GLOB_GetDefaultImpl()->DictCountKeys(dict.Get("D")), 0);
    EXPECT_TRUE(properties.GetGroups().empty());
    EXPECT_FALSE(properties.HasConfigs());
    EXPECT_TRUE(properties.GetConfigs().empty());
}

// Builds properties in one document, stores them, copies them into a second
// document and reads everything back from there.
TEST_F(PropertiesTest, SetGetRoundTripThroughAnotherDocument)
{
    CPDF_OptContentGroup text("Text", &doc);
    text.AddDesignIntent();
    CPDF_OptContentUsage usage(&doc);
    usage.SetPrint("Trapping", true);
    usage.SetZoom(0.25, 4.0);
    text.SetUsage(usage);
    const CPDF_OptContentGroup images("Images", nullptr);

    CPDF_OptContentConfig defaultConfig(&doc);
    defaultConfig.SetName("Default");
    defaultConfig.SetOnGroups({text});
    defaultConfig.SetOffGroups({images});
    defaultConfig.SetRBGroups({{text, images}});
    CPDF_OptContentAppUsage event(CPDF_OCCategoryPrint, 1u << 3, &doc);
    event.SetGroups({text});
    defaultConfig.SetAppUsages({event});

    CPDF_OptContentConfig alternate(nullptr);
    alternate.SetName("Proof");
    alternate.SetBaseState(CPDF_OCBaseStateOff);
    alternate.SetIntent(16);

    CPDF_OptContentProperties properties({text, images}, defaultConfig, &doc);
    properties.SetConfigs({alternate});
    CPDF_SetOptContentProperties(doc, properties);
    ASSERT_TRUE(CPDF_HasOptContentProperties(doc));
    std::string messages;
    EXPECT_TRUE(CPDF_OptContentProperties::Validate(CPDF_GetOptContentProperties(doc).GetDict(), &messages))
        << messages;

    const GLOB_Doc target = GLOB_NewMemoryDoc();
    CPDF_CopyOptContentProperties(target, doc);
    ASSERT_TRUE(CPDF_HasOptContentProperties(target));
    const CPDF_OptContentProperties read = CPDF_GetOptContentProperties(target);
    EXPECT_EQ(read.GetDict().GetImpl(), target.GetImpl());
    EXPECT_TRUE(CPDF_OptContentProperties::Validate(read.GetDict(), &messages)) << messages;

    const CPDF_OptContentGroupList groups = read.GetGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].GetName(), "Text");
    EXPECT_EQ(groups[0].GetIntents(), (std::vector<std::string>{"View", "Design"}));
    EXPECT_EQ(groups[0].GetUsage().GetPrintType(), "Trapping");
    EXPECT_TRUE(groups[0].GetUsage().GetPrintState());
    EXPECT_EQ(groups[0].GetUsage().GetMaxZoom(), 4.0);
    EXPECT_EQ(read.GetGroup(1).GetName(), "Images");

    const CPDF_OptContentConfig d = read.GetDefaultConfig();
    EXPECT_EQ(d.GetName(), "Default");
    // The copy keeps one group object where the source shared one.
    EXPECT_TRUE(d.GetOnGroups()[0].GetDict() == groups[0].GetDict());
    EXPECT_TRUE(d.GetOffGroups()[0].GetDict() == groups[1].GetDict());
    EXPECT_TRUE(d.GetRBGroups()[0][1].GetDict() == groups[1].GetDict());
    ASSERT_EQ(d.GetAppUsages().size(), 1u);
    EXPECT_EQ(d.GetAppUsages()[0].GetEvent(), CPDF_OCCategoryPrint);
    EXPECT_TRUE(d.GetAppUsages()[0].GetGroups()[0].GetDict() == groups[0].GetDict());

    const CPDF_OptContentConfigList configs = read.GetConfigs();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].GetName(), "Proof");
    EXPECT_EQ(configs[0].GetBaseState(), CPDF_OCBaseStateOff);
    EXPECT_EQ(configs[0].GetIntent(), 16u);

    // Copying from a document without properties removes the target's.
    CPDF_CopyOptContentProperties(target, GLOB_NewMemoryDoc());
    EXPECT_FALSE(CPDF_HasOptContentProperties(target));
    CPDF_RemoveOptContentProperties(doc);
    EXPECT_FALSE(CPDF_HasOptContentProperties(doc));
}

TEST_F(PropertiesTest, ConfigsListReplacesAndEmptyListRemoves)
{
    CPDF_OptContentProperties properties({}, CPDF_OptContentConfig(&doc), &doc);
    properties.SetConfigs({CPDF_OptContentConfig(&doc), CPDF_OptContentConfig(nullptr)});
    EXPECT_EQ(properties.GetConfigs().size(), 2u);
    EXPECT_EQ(properties.GetConfigs()[1].GetDict().GetImpl(), doc.GetImpl());
    properties.SetConfigs({});
    EXPECT_FALSE(properties.HasConfigs());
}

TEST_F(PropertiesTest, ValidationMessages)
{
    const std::string group = "<< /Type /OCG /Name (G) >>";
    const struct {
        std::string text;
        std::string messages;
    } cases[] = {
        {"<< /OCGs [" + group + "] /D << >> /Configs [<< /BaseState /OFF >>] >>", ""},
        {"[]", "Properties Dictionaryis not a dict"},
        {"<< /Configs [] >>", "Properties Dictionary-> is missing required key: OCGs\n"
                              "Properties Dictionary-> is missing required key: D"},
        {"<< /OCGs << >> /D 1 /Configs << >> >>",
         "Properties Dictionary->OCGs value must be an array\nProperties Dictionary->D value must be a dictionary\n"
         "Properties Dictionary->Configs value must be an array"},
        {"<< /OCGs [" + group + " 3] /D << /BaseState /Unchanged >> /Configs [<< /ListMode /X >>] >>",
         "Properties Dictionary->OCGs value has an invalid array entry: Group Dictionary key must be a dict, found: Integer\n"
         "Properties Dictionary->D key is not a valid default: "
         "Config Dictionary->D: Key is invalid for a default Config, BaseState must be On\n"
         "Properties Dictionary->Configs key has an invalid array entry: Config Dictionary->ListMode value is invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string messages = "old";
        EXPECT_EQ(CPDF_OptContentProperties::Validate(Obj(c.text), &messages), c.messages.empty());
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(PropertiesTest, GetGroupFailuresAndMissingList)
{
    const CPDF_OptContentGroup loose = CPDF_OptContentProperties(Obj("<< >>")).GetGroup(0);
    EXPECT_EQ(loose.GetDict().GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_EQ(loose.GetName(), "");

    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"<< /OCGs /X >>", "Error reading from key Properties Dictionary->OCGs: Value must be an Array, got: Name"},
        {"<< /OCGs [<< /Type /OCG /Name (A) >> << /Type /OCG /Name (B) >> 7] >>",
         "Error reading from key Properties Dictionary->OCGs(2) is invalid: Group Dictionary key must be a dict, found: Integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CPDF_OptContentProperties properties(Obj(c.text));
        const auto [code, message] = Thrown([&] { properties.GetGroup(2); });
        EXPECT_EQ(code, 1128015);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(PropertiesTest, MissingDefaultReadsAsAnEmptyConfiguration)
{
    // Such a dictionary fails validation; reading it must still not fail hard.
    const CPDF_OptContentConfig config = CPDF_OptContentProperties(Obj("<< /OCGs [] >>")).GetDefaultConfig();
    EXPECT_TRUE(config.GetDict().IsEmpty());
    EXPECT_FALSE(config.HasName());
    EXPECT_EQ(config.GetBaseState(), CPDF_OCBaseStateOn);
    EXPECT_TRUE(config.GetOnGroups().empty());
}

TEST_F(PropertiesTest, DumpOrder)
{
    const CPDF_OptContentProperties properties({CPDF_OptContentGroup("G", &doc)}, CPDF_OptContentConfig(&doc), &doc);
    std::ostringstream out;
    properties.Print(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("\n******* CPDF_OptContentProperties *********\nDefault... \n******* CPDF_OptContentConfig", 0), 0u);
    const size_t configs = text.find("Configs... \n******* CPDF_OptContentConfig Vector *********\n\n");
    const size_t groups = text.find("OCGs... \n******* CPDF_OptContentGroup Vector *********\nEntry: 0");
    EXPECT_NE(configs, std::string::npos);
    EXPECT_NE(groups, std::string::npos);
    EXPECT_LT(configs, groups);
}

} // namespace
