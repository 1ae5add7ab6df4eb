// Usage dictionaries and application-usage entries: defaults, setters,
// reading failures, validation messages and dumps.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_OptContentAppUsage.h"
#include "CPDF/document/CPDF_OptContentUsage.h"
#include "CPDF_OCTestSupport.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

using octest::Parse;
using octest::Thrown;

namespace {

class UsageTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Obj(const std::string& text) { return Parse(doc, text); }
};

TEST_F(UsageTest, EmptyUsageReadsDefaults)
{
    const CPDF_OptContentUsage usage(&doc);
    EXPECT_EQ(doc.GetImpl()->DictCountKeys(usage.GetDict()), 0);
    EXPECT_FALSE(usage.GetExportState());
    EXPECT_FALSE(usage.GetPrintState());
    EXPECT_FALSE(usage.GetViewState());
    EXPECT_FALSE(usage.IsLanguagePreferred());
    EXPECT_EQ(usage.GetMinZoom(), -1.0);
    EXPECT_EQ(usage.GetMaxZoom(), 1.7976931348623157e308);
    EXPECT_EQ(usage.GetUserType(), CPDF_OCUserInvalid);
    EXPECT_EQ(usage.GetPageElementType(), CPDF_OCPageElementInvalid);
    EXPECT_TRUE(usage.GetUserNames().empty());
    EXPECT_EQ(usage.GetCreator(), "");
    EXPECT_EQ(usage.GetLanguage(), "");
    EXPECT_TRUE(usage.GetCreatorInfoEntry("Creator").IsEmpty());
}

TEST_F(UsageTest, SettersWriteCategoriesThatGettersReadBack)
{
    CPDF_OptContentUsage usage(&doc);
    usage.SetCreatorInfo("Maker", "Artwork");
    usage.SetLanguage("de-CH", true);
    usage.SetExportState(true);
    usage.SetZoom(0.5, 8.0);
    usage.SetPrint("Watermark", false);
    usage.SetViewState(true);
    usage.SetPageElementType(CPDF_OCPageElementBG);
    usage.SetUser({"Ann", "Bob", "Cy"}, CPDF_OCUserOrg);

    EXPECT_EQ(usage.GetCreator(), "Maker");
    EXPECT_EQ(usage.GetContentType(), "Artwork");
    EXPECT_EQ(usage.GetLanguage(), "de-CH");
    EXPECT_TRUE(usage.IsLanguagePreferred());
    EXPECT_TRUE(usage.GetExportState());
    EXPECT_EQ(usage.GetMinZoom(), 0.5);
    EXPECT_EQ(usage.GetMaxZoom(), 8.0);
    EXPECT_EQ(usage.GetPrintType(), "Watermark");
    EXPECT_FALSE(usage.GetPrintState());
    EXPECT_TRUE(usage.GetViewState());
    EXPECT_EQ(usage.GetPageElementType(), CPDF_OCPageElementBG);
    EXPECT_EQ(usage.GetUserType(), CPDF_OCUserOrg);
    EXPECT_EQ(usage.GetUserNames(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(usage.GetDict().Get("User").Get("Name").GetType(), GLOB_TypeArray);
    EXPECT_TRUE(CPDF_OptContentUsage::Validate(usage.GetDict(), nullptr));

    // One name is a string; no names leave "Name" as it was; other entries stay.
    usage.SetUser({"Solo"}, CPDF_OCUserInd);
    EXPECT_EQ(usage.GetDict().Get("User").Get("Name").GetType(), GLOB_TypeString);
    usage.SetUser({}, CPDF_OCUserTtl);
    EXPECT_EQ(usage.GetUserNames(), std::vector<std::string>{"Solo"});
    EXPECT_EQ(usage.GetUserType(), CPDF_OCUserTtl);

    usage.SetCreatorInfoEntry("Extra", doc.NewInteger(7));
    EXPECT_EQ(usage.GetCreatorInfoEntry("Extra").GetImpl()->IntegerValue(usage.GetCreatorInfoEntry("Extra")), 7);
    usage.SetCreatorInfoEntry("Extra", GLOB_Object());
    EXPECT_TRUE(usage.GetCreatorInfoEntry("Extra").IsEmpty());
    EXPECT_EQ(usage.GetCreator(), "Maker");

    usage.RemoveZoom();
    EXPECT_FALSE(usage.HasZoom());
    EXPECT_EQ(usage.GetMinZoom(), -1.0);
}

TEST_F(UsageTest, StoredValuesAndMarkers)
{
    const CPDF_OptContentUsage usage(Obj("<< /Zoom << /min -2 /max 4 >> /User << /Type /Ind >> >>"));
    EXPECT_EQ(usage.GetMinZoom(), -1.0) << "-2 is the absence marker";
    EXPECT_EQ(usage.GetMaxZoom(), 4.0);
    std::string messages;
    EXPECT_FALSE(CPDF_OptContentUsage::Validate(usage.GetDict(), &messages));
    EXPECT_EQ(messages, "Usage dictionaryZoom->max key must be a real num\n"
                        "Usage dictionaryZoom->min key must be a real num\n"
                        "Usage dictionary missing required key: User->Name");
}

TEST_F(UsageTest, ReadingAndWritingFailures)
{
    const struct {
        const char* text;
        std::function<void(CPDF_OptContentUsage&)> call;
        const char* message;
    } cases[] = {
        {"<< /User << /Type /Ind >> >>", [](CPDF_OptContentUsage& u) { u.GetUserNames(); },
         "Error reading from key Usage Dictionary->User->Name: Value must be a String or Srray of Strings, found: Null"},
        {"<< /User 3 >>", [](CPDF_OptContentUsage& u) { u.GetUserNames(); },
         "Error reading from key Usage Dictionary->User: Value must be a Dict, found: Integer"},
        {"<< /CreatorInfo [] >>", [](CPDF_OptContentUsage& u) { u.GetCreator(); },
         "Error reading from key Usage Dictionary->CreatorInfo: Value must be a Dict, found: Array"},
        {"<< /CreatorInfo << /Creator /N >> >>", [](CPDF_OptContentUsage& u) { u.GetCreator(); },
         "Error reading from key Usage Dictionary->CreatorInfo->Creator: Value must be a String, found: Name"},
        {"<< /Print << /Subtype (x) >> >>", [](CPDF_OptContentUsage& u) { u.GetPrintType(); },
         "Error reading from key Usage Dictionary->Print->Subtype: Value must be a Name, found: String"},
        {"<< /Zoom << /min /Big >> >>", [](CPDF_OptContentUsage& u) { u.GetMinZoom(); },
         "Error reading from key Usage Dictionary->Zoom->min: Value must be a Real Number, found: Name"},
        {"<< /PageElement << /Subtype /XX >> >>", [](CPDF_OptContentUsage& u) { u.GetPageElementType(); },
         "Error reading from key Usage Dictionary->PageElement->Subtype: Value is not a valid artifact type: XX"},
        {"<< >>", [](CPDF_OptContentUsage& u) { u.SetCreatorInfoEntry("K", GLOB_MakeDict()); },
         "Error writing to key Usage Dictionary->CreatorInfo: Dictionary not defined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CPDF_OptContentUsage usage(Obj(c.text));
        const auto [code, message] = Thrown([&] { c.call(usage); });
        EXPECT_EQ(code, 1128015);
        EXPECT_EQ(message, c.message);
    }
    CPDF_OptContentUsage empty(&doc);
    empty.SetCreatorInfoEntry("K", GLOB_Object());
    EXPECT_FALSE(empty.HasCreatorInfo());
}

TEST_F(UsageTest, ValidationMessages)
{
    const struct {
        const char* text;
        const char* messages;
    } cases[] = {
        {"<< /CreatorInfo << /Creator (c) /Subtype /Artwork >> /Zoom << /min 1.0 >> >>", ""},
        {"(text)", "Usage dictionary key is not a dictionary"},
        {"<< /Export 1 /View [] >>", "Usage dictionaryExport key must be a dictionary\nUsage dictionaryView key must be a dictionary"},
        {"<< /CreatorInfo << /Creator /C >> /Language << /Lang (x) /Preferred (y) >> >>",
         "Usage dictionaryCreatorInfo->Creator key must be a string\n"
         "Usage dictionary missing required key: CreatorInfo->Subtype\n"
         "Usage dictionaryLanguage->Preferred key must be a name"},
        {"<< /Export << >> /Print << /Subtype 1 /PrintState (on) >> /View << /ViewState 1 >> >>",
         "Usage dictionary missing required key: Export->ExportState\n"
         "Usage dictionaryPrint->Subtype key must be a real num\n"
         "Usage dictionaryPrint->PrintState key must be a real num\n"
         "Usage dictionaryView->ViewState key must be a name"},
        {"<< /User << /Type /Boss /Name [(a) 1 /b] >> >>",
         "Usage dictionaryUser->Type is not a valid user name type: Boss\n"
         "Usage dictionaryUser->Name key has an array entry that is not a string\n"
         "Usage dictionaryUser->Name key has an array entry that is not a string"},
        {"<< /User << /Type 1 /Name 2 >> /PageElement << /Subtype /Q >> >>",
         "Usage dictionaryUser->Type key must be a name\n"
         "Usage dictionaryUser->Name key must be a string or an array of strings\n"
         "Usage dictionaryPageElement->Subtype: Value is not a valid artifact type: Q"},
        {"<< /PageElement << /Subtype (HF) >> >>", "Usage dictionaryPageElement->Subtype key must be a name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string messages = "old";
        EXPECT_EQ(CPDF_OptContentUsage::Validate(Obj(c.text), &messages), *c.messages == '\0');
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(UsageTest, UsageDump)
{
    CPDF_OptContentUsage usage(&doc);
    usage.SetCreatorInfo("Maker", "Artwork");
    usage.SetUser({"Ann", "Bob"}, CPDF_OCUserInd);
    std::ostringstream out;
    usage.Print(out);
    EXPECT_EQ(out.str(), "\n******* CPDF_OptContentUsage *********\n"
                         "Creator         : Maker\n"
                         "ContentType     : Artwork\n"
                         "Language        : \n"
                         "ExportState     : Off\n"
                         "Min Zoom        : -1\n"
                         "Max Zoom        : 1.79769e+308\n"
                         "PrintType       : \n"
                         "PrintState      : Off\n"
                         "ViewState       : Off\n"
                         "UserNames       : Ann, Bob\n"
                         "UserType        : Ind\n"
                         "PageElementType : No Artifact\n");
}

TEST_F(UsageTest, AppUsageEventCategoriesAndGroups)
{
    CPDF_OptContentAppUsage entry(CPDF_OCCategoryZoom, (1u << 3) | (1u << 4) | 1u, &doc);
    EXPECT_EQ(entry.GetEvent(), CPDF_OCCategoryZoom);
    EXPECT_EQ(entry.GetCategories(), (1u << 3) | (1u << 4));
    const GLOB_Object names = entry.GetDict().Get("Category");
    ASSERT_EQ(doc.GetImpl()->ArrayLength(names), 2);
    EXPECT_EQ(names.GetAt(0).GetNameValue(), "Print");
    EXPECT_EQ(names.GetAt(1).GetNameValue(), "Export");

    entry.SetCategories(0);
    EXPECT_EQ(doc.GetImpl()->ArrayLength(entry.GetDict().Get("Category")), 0);
    EXPECT_EQ(entry.GetCategories(), 0u);

    EXPECT_FALSE(entry.HasGroups());
    entry.SetGroups({CPDF_OptContentGroup("Loose", nullptr)});
    ASSERT_EQ(entry.GetGroups().size(), 1u);
    EXPECT_EQ(entry.GetGroups()[0].GetDict().GetImpl(), doc.GetImpl());
    entry.RemoveGroups();
    EXPECT_FALSE(entry.HasGroups());
    EXPECT_TRUE(CPDF_OptContentAppUsage::Validate(entry.GetDict(), nullptr));

    const CPDF_OptContentAppUsage loose(CPDF_OCCategoryView, 1u << 2, nullptr);
    EXPECT_EQ(loose.GetDict().GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_FALSE(GLOB_GetDefaultImpl()->IsIndirect(loose.GetDict()));

    EXPECT_EQ(CPDF_OptContentAppUsage::CategoryText(0xFC), "View, Print, Export, Zoom, User, Language");
    EXPECT_EQ(CPDF_OptContentAppUsage::ParseCategory("view"), CPDF_OCCategoryInvalid);
}

TEST_F(UsageTest, AppUsageReadingFailures)
{
    const struct {
        const char* text;
        bool event;
        const char* message;
    } cases[] = {
        {"<< /Category [] >>", true, "Application Usage Dictionary->Event: Missing required key"},
        {"<< /Event /Paint >>", true,
         "Error reading from key Application Usage Dictionary->Event: Value is an invalid event type: Paint"},
        {"<< /Event (View) >>", true,
         "Error reading from key Application Usage Dictionary->Event: Value must be a Name, found: String"},
        {"<< /Category /View >>", false,
         "Error reading from key Application Usage Dictionary->Category: Key must be an Array, found: Name"},
        {"<< /Category [/View 3] >>", false,
         "Error reading from key Application Usage Dictionary->Category: Array entry (1) must be a Name, found: Integer"},
        {"<< /Category [/View /Sound] >>", false,
         "Error reading from key Application Usage Dictionary->Category(1) is not a valid category: Sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CPDF_OptContentAppUsage entry(Obj(c.text));
        const auto [code, message] = Thrown([&] {
            if (c.event)
                entry.GetEvent();
            else
                entry.GetCategories();
        });
        EXPECT_EQ(code, 1128015);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(UsageTest, AppUsageValidationMessages)
{
    const struct {
        const char* text;
        const char* messages;
    } cases[] = {
        {"<< /Event /Anything /Category [/View /User] /OCGs [<< /Type /OCG /Name (A) >>] >>", ""},
        {"[]", "Application Usage Dictionary must be a dictionary, found: Array"},
        {"<< >>", "Application Usage Dictionary is missing required key: Event\n"
                  "Application Usage Dictionary is missing a required key: Category"},
        {"<< /Event 1 /Category /View /OCGs 2 >>",
         "Application Usage Dictionary->Event key must be a name, found: Integer\n"
         "Application Usage DictionaryOCGs key must be an array\n"
         "Application Usage DictionaryCategory key must be an array"},
        {"<< /Event /View /Category [/View /Sound 4] /OCGs [<< /Type /OCG >>] >>",
         "Application Usage Dictionary->OCGs array has a value that is not a valid OC Group: "
         "Group Dictionary->Name required key is missing\n"
         "Application Usage Dictionary->Category(1) is not a valid category\n"
         "Application Usage Dictionary->Category(2) must be a Name, found: Integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string messages = "old";
        EXPECT_EQ(CPDF_OptContentAppUsage::Validate(Obj(c.text), &messages), *c.messages == '\0');
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(UsageTest, AppUsageDump)
{
    const CPDF_OptContentAppUsage entry(CPDF_OCCategoryPrint, 1u << 3, &doc);
    std::ostringstream out;
    out << CPDF_OptContentAppUsageList{entry};
    EXPECT_EQ(out.str(), "\n******* CPDF_OptContentAppUsage Vector *********\nEntry: 0\n"
                         "\n******* CPDF_OptContentAppUsage *********\n"
                         "Event           : Print\n"
                         "Category        : Print\n"
                         "OCGs... \n******* CPDF_OptContentGroup Vector *********\n\n");
}

} // namespace
