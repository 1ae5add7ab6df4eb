// The screen information file read into the screening tables: accepted,
// skipped and rejected screen systems, attribute types, calibration names,
// templates read or synthesised, and the file form that hands on nothing but
// its result.

#include <gtest/gtest.h>

#include "TSIF/TSIF_Read.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

#include <cfloat>
#include <string>

namespace
{
const char kColorants[] = "<Colorant name='Cyan' mappedName='C' pattern='pc' angle='15'/>"
                          "<Colorant name='Magenta' mappedName='M' pattern='pm' angle='75'/>"
                          "<Colorant name='Yellow' mappedName='Y' pattern='py' angle='0'/>"
                          "<Colorant name='Black' mappedName='K' pattern='pk' angle='45'/>"
                          "<Colorant name='Default' mappedName='K' pattern='pk' angle='45'/>";
const char kChildren[] = "<MinDotSize shadow='1' highlight='2' silkpoint='3'/><DotShape name='Round' ostravelName='Ostra'/>";

// One ScreenSystem element: attributes (name='value' pairs, replacing or
// adding to the defaults) and children.
std::string System(const std::string& displayName, const std::string& extra = "",
                   const std::string& children = std::string(kColorants) + kChildren)
{
    std::vector<std::pair<std::string, std::string>> attributes = {
        {"displayName", displayName}, {"description", "d"}, {"name", "Fam"}, {"screenName", "S"},
        {"frequency", "133.3"}, {"resolutionX", "2400"}, {"resolutionY", "2400"}, {"calibration", "Linear"},
        {"overwriteCalibration", "1"}, {"reassignAngles", "0"}};
    std::size_t pos = 0;
    while ((pos = extra.find('=', pos)) != std::string::npos)
    {
        std::size_t start = extra.rfind(' ', pos);
        start = start == std::string::npos ? 0 : start + 1;
        std::string key = extra.substr(start, pos - start);
        std::size_t end = extra.find('\'', pos + 2);
        std::string value = extra.substr(pos + 2, end - pos - 2);
        bool replaced = false;
        for (auto& [k, v] : attributes)
            if (k == key)
            {
                v = value;
                replaced = true;
            }
        if (!replaced)
            attributes.emplace_back(key, value);
        pos = end;
    }
    std::string text = "<ScreenSystem";
    for (const auto& [k, v] : attributes)
        text += " " + k + "='" + v + "'";
    return text + ">" + children + "</ScreenSystem>";
}

std::string Document(const std::string& body)
{
    return "<?xml version='1.0'?><ScreenSystems><Calibrations><Calibration name='Linear'/></Calibrations>" + body +
           "</ScreenSystems>";
}

struct ReadResult
{
    bool ok;
    bool invalid;
};

ReadResult Read(const std::string& text)
{
    bool invalid = true;
    bool ok = TSIF_ReadScreeningDefinitionsFromText(text, invalid);
    return {ok, invalid};
}

TSIF_ScreenSystem Only()
{
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 1);
    TSIF_ScreenSystem system;
    TSIF_GetScreenSystem(system, 0);
    return system;
}

TEST(TSIF_ReadTest, AcceptedSystemHoldsItsValues)
{
    VX_LogCapture log;
    ReadResult r = Read(Document(System("One")));
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.invalid);
    TSIF_ScreenSystem s = Only();
    EXPECT_TRUE(s.IsValid());
    EXPECT_EQ(s.GetDisplayName(), "One");
    EXPECT_EQ(s.GetScreenType(), 0);
    EXPECT_EQ(s.GetFrequency(), 133.30000305175781);  // single precision, widened
    EXPECT_EQ(s.GetCalibration(), "Linear");
    EXPECT_TRUE(s.GetOverwriteCalibration());
    EXPECT_FALSE(s.GetReassignAngles());
    EXPECT_EQ(s.GetShadow(), 1);
    EXPECT_EQ(s.GetSilkpoint(), 3);
    EXPECT_EQ(s.GetSpotFunction(), "dup mul exch dup mul add 1 exch sub");
    ASSERT_EQ(s.GetColorants().size(), 5u);
    EXPECT_EQ(s.GetColorants()[1].mappedName, "M");
    // No ScreenTemplates: the template is synthesised from the mapped names.
    TSIF_ScreenTemplate t = TSIF_FindScreenTemplate("Fam");
    ASSERT_EQ(t.GetCount(), 4);
    EXPECT_EQ(t.GetColorantName(3), "K");
    EXPECT_TRUE(log.Texts().empty());
}

TEST(TSIF_ReadTest, ScreenSystemCases)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool accepted;  // a system in the table
        bool invalid;
        int screenType;
    };
    std::string fluxeron = std::string(kColorants) + "<MinDotSize shadow='1' highlight='2' silkpoint='3'/>"
                                                     "<DotShape name='R' ostravelName='Fluxeron'/>";
    std::string threeColorants = "<Colorant name='Cyan' angle='45'/><Colorant name='Magenta' angle='45'/>"
                                 "<Colorant name='Default' angle='45'/>" + std::string(kChildren);
    std::string defaultZero = "<Colorant name='Cyan' angle='15'/><Colorant name='Magenta' angle='75'/>"
                              "<Colorant name='Black' angle='45'/><Colorant name='Extra' angle='30'/>"
                              "<Colorant name='Default' angle='0'/>" + std::string(kChildren);
    std::string nearAngle = "<Colorant name='Cyan' angle='15'/><Colorant name='Magenta' angle='75'/>"
                            "<Colorant name='Yellow' angle='1'/><Colorant name='Black' angle='45'/>"
                            "<Colorant name='Default' angle='45.00001'/>" + std::string(kChildren);
    std::string noMatch = "<Colorant name='Cyan' angle='15'/><Colorant name='Magenta' angle='75'/>"
                          "<Colorant name='Yellow' angle='1'/><Colorant name='Black' angle='45'/>"
                          "<Colorant name='Default' angle='46'/>" + std::string(kChildren);
    std::string patterns = "<Colorant name='Cyan' pattern='a'/><Colorant name='Magenta' pattern='b'/>"
                           "<Colorant name='Yellow' pattern='c'/><Colorant name='Black' pattern='d'/>"
                           "<Colorant name='Default' pattern='b'/>" + std::string(kChildren);
    const Case cases[] = {
        {"skipped default", System("%% DEFAULT %%"), false, false, -1},
        {"screen type 3", System("T", "screenType='3'"), false, true, -1},
        {"screen type abc", System("T", "screenType='abc'"), true, false, 0},
        {"screen type 2, pattern matches", System("T", "screenType='2'", patterns), true, false, 2},
        {"screen type 2, pattern differs", System("T", "screenType='2'"), true, false, 2},
        {"Fluxeron", System("T", "", fluxeron), true, false, 1},
        {"three colorants", System("T", "", threeColorants), false, true, -1},
        {"default 0 matches an absent yellow", System("T", "", defaultZero), true, false, 0},
        {"45.00001 matches 45", System("T", "", nearAngle), true, false, 0},
        {"no angle matches", System("T", "", noMatch), false, true, -1},
        {"no MinDotSize", System("T", "", std::string(kColorants) + "<DotShape name='R' ostravelName='O'/>"), false,
         true, -1},
        {"no frequency text", System("T", "frequency='fast'"), false, true, -1},
        {"auto without lustrane", System("T", "calibration='%% AUTO %%'"), false, true, -1},
        {"auto with lustrane", System("T", "calibration='%% AUTO %%' lustrane='h'"), true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VX_LogCapture log;
        ReadResult r = Read(Document(c.body));
        EXPECT_TRUE(r.ok);  // the calibration name alone makes the read succeed
        EXPECT_EQ(r.invalid, c.invalid);
        EXPECT_EQ(TSIF_GetScreenSystemCount(), c.accepted ? 1 : 0);
        if (c.accepted)
        {
            EXPECT_EQ(Only().GetScreenType(), c.screenType);
        }
    }
}

TEST(TSIF_ReadTest, MissingCalibrationBecomesDefaultWithALogLine)
{
    VX_LogCapture log;
    ReadResult r = Read(Document(System("Sys", "calibration='Gamma' ") + System("Two", "calibration='%% AUTO %%' lustrane='x'")));
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.invalid);
    TSIF_ScreenSystem s;
    TSIF_GetScreenSystem(s, 0);
    EXPECT_EQ(s.GetDisplayName(), "Sys");
    EXPECT_EQ(s.GetCalibration(), "%% DEFAULT %%");
    EXPECT_EQ(s.GetHarmony(), "");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "Calibration curve, Gamma, does not exist. Setting Sys's calibration curve to %%DEFAULT%%"});
    EXPECT_EQ(log.Lines()[0].level, 2u);

    // Left out, the curve reads as the marker of an absent attribute: logged, and the system stays.
    std::string bare = System("Bare");
    bare.erase(bare.find(" calibration='Linear'"), std::string(" calibration='Linear'").size());
    VX_LogCapture bareLog;
    r = Read(Document(bare));
    EXPECT_FALSE(r.invalid);
    EXPECT_EQ(Only().GetCalibration(), "%% DEFAULT %%");
    EXPECT_EQ(bareLog.Texts(), std::vector<std::string>{"Calibration curve, __SIF_UNINITIALIZED__, does not exist. "
                                                        "Setting Bare's calibration curve to %%DEFAULT%%"});
}

TEST(TSIF_ReadTest, ColorantsAndRepeats)
{
    std::string children = std::string(kColorants) + "<Colorant angle='10'/><Colorant name='Cyan' angle='20'/>" + kChildren;
    ASSERT_TRUE(Read(Document(System("A", "description='first'") + System("A", "description='second'", children))).ok);
    TSIF_ScreenSystem s = Only();
    EXPECT_EQ(s.GetDescription(), "second");
    ASSERT_EQ(s.GetColorants().size(), 6u);
    EXPECT_EQ(s.GetColorants()[5].name, "__SIF_UNINITIALIZED__");
    EXPECT_EQ(s.GetColorants()[5].mappedName, "__SIF_UNINITIALIZED__");
    EXPECT_EQ(s.GetColorants()[5].pattern, "");
    EXPECT_EQ(s.GetColorants()[0].angle, 20.0);
}

TEST(TSIF_ReadTest, TemplatesReadOrSynthesised)
{
    // A stored pattern stops synthesis, also for families the section does not name.
    ASSERT_TRUE(Read(Document("<ScreenTemplates><ScreenTemplate name='Other'><Pattern name='X' angle='7'/>"
                              "</ScreenTemplate></ScreenTemplates>" + System("A")))
                    .ok);
    EXPECT_EQ(TSIF_FindScreenTemplate("Other").GetCount(), 1);
    EXPECT_EQ(TSIF_FindScreenTemplate("Fam").GetCount(), 0);
    // Patterns all rejected: synthesis stays on, and the read is invalid.
    ReadResult r = Read(Document("<ScreenTemplates><ScreenTemplate name='Other'><Pattern name='X'/>"
                                 "</ScreenTemplate><ScreenTemplate/></ScreenTemplates>" + System("A")));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(TSIF_FindScreenTemplate("Fam").GetCount(), 4);
    // Only calibrations: true, no systems, no templates.
    r = Read("<ScreenSystems><Calibrations><Calibration name='a'/><Calibration name='a'/><Calibration/>"
             "</Calibrations></ScreenSystems>");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(TSIF_GetCalibrationCount(), 2);
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 0);
    EXPECT_EQ(TSIF_FindScreenTemplate("Fam").GetCount(), 0);
    EXPECT_EQ(TSIF_FindScreenTemplate("Other").GetCount(), 0);
}

TEST(TSIF_ReadTest, ParserErrorsAndFiles)
{
    VX_LogCapture log;
    bool invalid = true;
    ASSERT_TRUE(Read(Document(System("A"))).ok);
    EXPECT_FALSE(TSIF_ReadScreeningDefinitionsFromText("<ScreenSystems><Calibrations>", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 0);  // cleared
    EXPECT_FALSE(TSIF_ReadScreeningDefinitionsFromText("<Other/>", invalid));  // parsed, nothing in it
    // A bad XML declaration makes the parser throw: no description, no exception.
    EXPECT_FALSE(TSIF_ReadScreeningDefinitionsFromText(
        "<?xml version='1.0<x'?><ScreenSystems><Calibrations><Calibration name='a'/></Calibrations></ScreenSystems>",
        invalid));
    EXPECT_EQ(TSIF_GetCalibrationCount(), 0);
    EXPECT_FALSE(TSIF_ReadScreeningDefinitions("", invalid));  // the empty text holds nothing
    EXPECT_FALSE(TSIF_ReadScreeningDefinitions("/no/such/file.xml", invalid));

    // Outside data: a document that needs an external grammar, or an entity bomb, is refused.
    VX_TempPath grammar("tsif", ".dtd");
    grammar.Write("<!ENTITY cal 'FromOutside'>");
    ReadResult external = Read("<?xml version='1.0'?><!DOCTYPE ScreenSystems SYSTEM '" + grammar.Path() +
                               "'><ScreenSystems><Calibrations><Calibration name='x'/></Calibrations></ScreenSystems>");
    EXPECT_FALSE(external.ok);
    EXPECT_EQ(TSIF_GetCalibrationCount(), 0);
    std::string bomb = "<?xml version='1.0'?><!DOCTYPE ScreenSystems [<!ENTITY a 'aaaaaaaaaa'>";
    for (char level = 'b'; level <= 'h'; ++level)
    {
        std::string previous(1, static_cast<char>(level - 1));
        bomb += std::string("<!ENTITY ") + level + " '";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + previous + ";";
        bomb += "'>";
    }
    bomb += "]><ScreenSystems><Calibrations><Calibration name='&h;'/></Calibrations></ScreenSystems>";
    EXPECT_FALSE(Read(bomb).ok);

    VX_TempPath file("tsif", ".xml");
    file.Write(Document(System("FromFile")));
    EXPECT_TRUE(TSIF_ReadScreeningDefinitions(file.Path(), invalid));
    EXPECT_FALSE(invalid);
    EXPECT_EQ(Only().GetDisplayName(), "FromFile");
}
}  // namespace
