// The element parser: which operators make which elements, the shared marks,
// the warnings, the processors and form flattening.

#include <gtest/gtest.h>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE_ElementParserTestSupport.h"
#include "CPDF/CPDF_PathList.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

struct Case {
    const char* content;
    Strings elements;
    Strings log;  // "LEVEL: text" of the parser's own lines
};

Strings LevelTexts(const VX_LogCapture& log)
{
    Strings out;
    for (const VX_LogLine& line : log.Lines())
        if (line.file == "CPDE_ElementParser")
            out.push_back(std::string(GLIB_LogLevelName(line.level)) + ": " + std::string(line.text.begin(), line.text.end()));
    return out;
}

}  // namespace

TEST(CPDE_ElementParser, OperatorsToElements)
{
    CPDE_ParserFixture fx;
    fx.AddHelvetica();
    fx.Add("XObject", "X0", fx.Stream("", "<< /Type /XObject /Subtype /Foo >>"));
    fx.Add("XObject", "Fm", fx.Form("0 0 m 1 1 l S"));
    fx.Add("Properties", "P1", fx.Parse("<< /Name (p) >>"));
    const std::string ignoringMismatch = "WARNING: Ignoring mismatched BDC/BMC and EMC operator.";
    const Case cases[] = {
        {"", {}, {}},
        {"f", {}, {}},
        {"0 0 m 10 10 l S", {"path S -1"}, {}},
        {"0 0 10 10 re W n 0 0 m 1 1 l S", {"path n W", "path S -1"}, {}},
        {"0 0 10 10 re W* f", {"path f W*"}, {}},
        {"0 0 m 1 1 l h B* 0 0 m 1 1 l F", {"path B* -1", "path f -1"}, {}},
        {"BT ET", {}, {}},
        {"BT /F1 12 Tf (a) Tj [(b) 2 (c)] TJ ET", {"text 2"}, {}},
        {"/A BMC BT /F1 12 Tf (a) Tj EMC ET 0 0 m 1 1 l S",
         {"text 1 {A}", "path S -1 {A}"},
         {"WARNING: Incorrect nesting of BDC/BMC and EMC operators  between BT and ET text operators  - ignoring "
          "premature termination of mark."}},
        {"BT /A BMC /F1 12 Tf (a) Tj ET 0 0 m 1 1 l S",
         {"text 1", "path S -1"},
         {"WARNING: Incorrect nesting of BDC/BMC and EMC operators  between BT and ET text operators - "
          "terminating nested marks."}},
        {"EMC", {}, {ignoringMismatch}},
        {"/A BMC /B <</K 1>> BDC 0 0 m 1 1 l S EMC 0 0 m 1 1 l S EMC EMC",
         {"path S -1 {A,B}", "path S -1 {A}"},
         {ignoringMismatch}},
        {"/A /P1 BDC /T MP /T /P1 DP /U <</K 2>> DP EMC", {"point T {A}", "point T {A}", "point U {A}"}, {}},
        {"1 BMC 1 2 BDC 1 MP 1 2 DP",
         {"point ", "point "},
         {"WARNING: BMC operator requires name operand.",
          "WARNING: BDC operator requires either name and dict operands, or two name operands.",
          "WARNING: MP operator requires name operand.",
          "WARNING: DP operator requires either name and dict operands, or two name operands."}},
        {"/X0 Do", {"raw Do"}, {"INFO: XObject X0 is not image and not form - processed as raw element."}},
        {"/Missing Do", {"raw Do"}, {"INFO: XObject Missing is not image and not form - processed as raw element."}},
        {"/Fm Do", {"form Fm"}, {}},
        {"BX /Z MP EX", {"raw BX", "point Z", "raw EX"}, {}},
        {"0 0 d0 0 0 0 0 1 1 d1", {"raw d0", "raw d1"}, {}},
        {"BT /F1 12 Tf /Z MP (a) Tj ET", {"text 2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        VX_LogCapture log;
        EXPECT_EQ(CPDE_DescribeAll(fx.Run(c.content)), c.elements);
        EXPECT_EQ(LevelTexts(log), c.log);
    }
}
