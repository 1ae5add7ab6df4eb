#include "FONT/FONT_CMap.h"
#include "FONT/FONT_CMapParser.h"
#include "FONT/FONT_AcrobatContextWin32.h"
#include "FONT/FONT_ResourceContext.h"
#include "FONT_TestSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include <optional>

using namespace font_test;

namespace {

const std::string kCMapFolder = "/var/lib/ghostscript/CMap";

FONT_CMapCode Code(const std::string& hex)
{
    FONT_CMapCode code;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        code.Append(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return code;
}

// A context over one scratch folder of CMap files and no host folders.
class CMapFolder {
public:
    CMapFolder()
    {
        FONT_AcrobatContextWin32::SetFontFolders(std::vector<std::string>{});
        FONT_AcrobatContextWin32::SetCMapFolders(std::vector<std::string>{});
        m_Path = ScratchDir() + "/cmaps";
        ::mkdir(m_Path.c_str(), 0755);
        context.AddCMapFolder(GFIL_FileSpec(m_Path));
    }
    ~CMapFolder()
    {
        FONT_AcrobatContextWin32::SetFontFolders(std::nullopt);
        FONT_AcrobatContextWin32::SetCMapFolders(std::nullopt);
    }
    void Add(const std::string& name, const std::string& program) { WriteFile(m_Path + "/" + name, program); }
    const std::string& Path() const { return m_Path; }

    FONT_ResourceContext context;

private:
    std::string m_Path;
};

struct Result {
    bool ok;
    std::string error;
};

Result ParseText(const std::string& program, FONT_CMap& map, const FONT_ResourceContext& context)
{
    FONT_CMapParser parser(context);
    const bool ok = parser.Parse(GLOB_StreamData(program), map);
    return {ok, parser.GetLastError()};
}

}  // namespace

TEST(CMapParser, RealMapsFromTheDefaultFolder)
{
    FONT_REQUIRE_FONTTOOLS();
    FONT_REQUIRE_FILE(kCMapFolder + "/90ms-RKSJ-V");
    FONT_ResourceContext context;  // the host folders: Ghostscript's Resource/CMap
    FONT_CMapParser parser(context);

    FONT_CMap identity;
    ASSERT_TRUE(parser.ParseCMap("Identity-H", identity)) << parser.GetLastError();
    EXPECT_EQ(identity.Lookup(Code("1234")).GetCID(), 0x1234);
    EXPECT_EQ(identity.Lookup(Code("ffff")).GetCID(), 0xFFFF);
    EXPECT_EQ(identity.Lookup(Code("12")).GetCID(), 0);
    EXPECT_EQ(identity.GetDictionary().Get("CMapName").GetNameValue(), "Identity-H");
    EXPECT_EQ(identity.GetDictionary().Get("CIDSystemInfo").Get("Registry").GetText(), "Adobe");
    EXPECT_EQ(identity.GetDictionary().GetInteger("WMode", -1), 0);

    FONT_CMap vertical;
    ASSERT_TRUE(parser.ParseCMap("90ms-RKSJ-V", vertical)) << parser.GetLastError();
    EXPECT_EQ(vertical.GetDictionary().GetInteger("WMode", -1), 1);
    const std::string expected = Oracle("cmap " + kCMapFolder + "/90ms-RKSJ-V " + kCMapFolder);
    std::istringstream in(expected);
    std::string hex;
    int cid = 0, checked = 0;
    while (in >> hex >> cid) {
        EXPECT_EQ(vertical.Lookup(Code(hex)).GetCID(), cid) << hex;
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST(CMapParser, ProgramsAndErrors)
{
    CMapFolder folder;
    std::ostringstream dump;
    folder.context.Dump(dump);
    const std::string head = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n";
    struct Case {
        std::string program;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"", true, ""},
        {head + "1 begincodespacerange <00> <FF> endcodespacerange endcmap", true, ""},
        {head + "1 begincidrange <00> <01> endcidrange", false, "Wrong number of operands for operator begincidrange: 2\n"},
        {head + "1 begincidchar (A) 1.5 endcidchar", false, "Illegal cid operand for operator begincidchar: 1.5\n"},
        {head + "1 begincidchar /A 1 endcidchar", false, "Illegal code operand for operator begincidchar: A\n"},
        {head + "1 beginbfrange <01> <03> [/a /b /c] endbfrange", false,
         "Illegal cid operand for operator beginbfrange: "},
        {head + "1 beginbfrange <01> <03> /a /b endbfrange", false,
         "Wrong number of operands for operator beginbfrange: 4\n"},
        {head + "1 beginbfrange <01> <03> /a /b (c) <04> endbfrange", false,
         "Illegal operand for operator beginbfrange: c\n"},
        {head + "findresource", false, "Illegal operator: findresource\n"},
        {head + "1 begincidchar <01> 1 endcidrange", false, "Illegal operator: endcidrange\n"},
        {head + "endcmap CMapName currentdict /CMap defineresource pop end end", true, ""},
        {head + "endcmap begincmap", false, "Operator begincmap is used to defined more than 1 CMap.\n"},
        {head + "/Nope usecmap", false,
         "Failed to parse child CMap Nope: Failed to locate CMap Nope on resource search path: " + dump.str() +
             "\n\n"},
        {head + "(A) usecmap", false, "Illegal operand for operator usecmap: A\n"},
        {head + "/X 3 def def", false, "Internal object stack error for operator def\n"},
        {head + "3 dict", false, "Wrong number of operands for operator dict: 1\n"},
        {head + "(X) 3 dict", false, "Illegal operand for operator dict: X\n"},
        {head + "1 begincidchar <0g> 1 endcidchar", false, ""},  // a tokenizer error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        FONT_CMap map;
        const Result result = ParseText(c.program, map, folder.context);
        EXPECT_EQ(result.ok, c.ok);
        if (c.ok || !c.error.empty())
            EXPECT_EQ(result.error.substr(0, c.error.size()), c.error);
        else
            EXPECT_FALSE(result.error.empty());
    }

    FONT_CMap map;
    ASSERT_TRUE(ParseText(head +
                              "/CMapName /T def /CIDSystemInfo 3 dict dup begin /Registry (Adobe) def "
                              "/Ordering (Test) def /Supplement 2 def end def\n"
                              "1 begincodespacerange <00> <FF> endcodespacerange\n"
                              "2 beginbfrange <01> <03> /a /b /c <04> endbfrange\n"
                              "1 beginnotdefrange <f0> <ff> 7 endnotdefrange\n"
                              "1 beginbfchar <10> <0041> endbfchar endcmap",
                          map, folder.context)
                    .ok);
    EXPECT_EQ(map.GetDictionary().Get("CIDSystemInfo").GetInteger("Supplement", 0), 2);
    EXPECT_EQ(map.GetDictionary().Get("CMapName").GetNameValue(), "T");
    EXPECT_EQ(map.Lookup(Code("02")).GetName(), "b");
    EXPECT_EQ(map.Lookup(Code("03")).GetName(), "c");
    EXPECT_EQ(map.Lookup(Code("04")).GetCID(), 0);
    EXPECT_EQ(map.Lookup(Code("f5")).GetCID(), 7);
    EXPECT_EQ(map.Lookup(Code("10")).GetKind(), FONT_GlyphSelector::kString);
}

TEST(CMapParser, UsecmapChainsAndCycles)
{
    CMapFolder folder;
    const std::string head = "begincmap\n";
    folder.Add("Base", head + "1 begincodespacerange <00> <ff> endcodespacerange 1 begincidrange <00> <ff> 100 "
                              "endcidrange endcmap");
    folder.Add("Child", head + "/Base usecmap 1 begincidchar <41> 7 endcidchar endcmap");
    folder.Add("Self", head + "/Self usecmap endcmap");
    folder.Add("A", head + "/B usecmap endcmap");
    folder.Add("B", head + "/A usecmap endcmap");

    FONT_CMapParser parser(folder.context);
    FONT_CMap child;
    ASSERT_TRUE(parser.ParseCMap("Child", child)) << parser.GetLastError();
    EXPECT_EQ(child.Lookup(Code("41")).GetCID(), 7);
    EXPECT_EQ(child.Lookup(Code("42")).GetCID(), 166);

    struct Case {
        std::string name;
        std::string error;
    };
    const Case cases[] = {
        {"Self", "Failed to parse child CMap Self: The CMap Self uses itself\n\n"},
        {"A", "Failed to parse child CMap B: Failed to parse child CMap A: The CMap A uses itself\n\n\n"},
    };
    for (const Case& c : cases) {
        FONT_CMap map;
        EXPECT_FALSE(parser.ParseCMap(c.name, map));
        EXPECT_EQ(parser.GetLastError(), c.error);
    }
    // A chain deeper than the limit fails too.
    for (int i = 0; i < 20; ++i)
        folder.Add("D" + std::to_string(i), head + "/D" + std::to_string(i + 1) + " usecmap endcmap");
    folder.Add("D20", head + "endcmap");
    FONT_CMap deep;
    EXPECT_FALSE(parser.ParseCMap("D0", deep));
    EXPECT_NE(parser.GetLastError().find("is used too deeply"), std::string::npos);
}
