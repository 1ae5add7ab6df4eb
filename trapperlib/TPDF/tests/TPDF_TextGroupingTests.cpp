// Word and line grouping of a text object's strings, over strings read by
// the element parser: which strings come out, with which operator, bytes
// and positioning adjustments.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/content/CPDF_TextString.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/processor/TPDF_TextGrouping.h"

namespace {

using Lines = std::vector<std::string>;

class TPDF_TextGroupingTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void SetUp() override { doc.Create(); }
    void TearDown() override { doc.Close(); }

    // The strings of the content's first text object after grouping, each
    // as its operator and operands: "Tj (ab)", "TJ (ab) -100 (cd)"; other
    // sub-elements by kind.
    Lines Group(const std::string& content, int32_t grouping)
    {
        const GLOB_Object resources = doc.ParseObject(
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
            "/F0 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 97 /LastChar 98 /Widths [500 500] "
            "/FontDescriptor << /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [0 0 0 0] "
            "/ItalicAngle 0 /Ascent 0 /Descent 0 /CapHeight 0 /StemV 80 >> >> >> >>",
            0);
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        std::vector<CPDE_Element> list;
        while (parser.Next()) {
            const CPDE_Element element = parser.Current();
            if (const CPDE_TextObjectElement* text = element.AsTextObjectElement()) {
                for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next())
                    list.push_back(it.Current());
                break;
            }
        }
        TPDF_GroupTextStrings(list, grouping);
        Lines out;
        for (const CPDE_Element& sub : list) {
            const CPDE_TextStringElement* string = sub.AsTextStringElement();
            if (!string) {
                out.push_back(CPDE_Element::KindName(sub.GetKind()));
                continue;
            }
            const CPDF_TextString& record = string->GetTextString();
            std::ostringstream line;
            const GLOB_OperandStack& operands = record.GetOperandsRef();
            switch (record.GetOperator()) {
            case 58:
                line << "Tj (" << record.GetText() << ")";
                break;
            case 59: {
                line << "TJ";
                const GLOB_Object array = operands.Get(operands.GetCount() - 1).GetObject();
                for (int32_t i = 0; i < array.GetImpl()->ArrayLength(array); ++i) {
                    const GLOB_Object item = array.GetAt(i);
                    if (item.GetType() == GLOB_TypeString)
                        line << " (" << item.GetText() << ")";
                    else
                        line << " " << item.GetImpl()->RealValue(item);  // six digits
                }
                // A group that opens with an adjustment starts where the
                // text before it ended: its origin, before the adjustment.
                if (array.GetImpl()->ArrayLength(array) > 0 && array.GetAt(0).GetType() != GLOB_TypeString) {
                    const GRPH_Matrix& tm = record.GetGraphicsStateRef().GetTextState().GetTextMatrix();
                    line << " at " << tm.e << " " << tm.f;
                }
                break;
            }
            default:
                line << "op" << record.GetOperator() << " (" << record.GetText() << ")";
            }
            out.push_back(line.str());
        }
        return out;
    }
};

// At 10 points "ab" in Helvetica is 11.12 wide; a string 1 point after it
// is 100 thousandths of an em away.
const std::string kTwoStrings = "BT /F1 10 Tf 1 0 0 1 10 10 Tm [(ab) -100 (cd)] TJ ET";

} // namespace

TEST_F(TPDF_TextGroupingTest, WordsAndLines)
{
    const struct {
        const char* what;
        std::string content;
        int32_t grouping;
        Lines out;
    } cases[] = {
        {"a gap below the threshold becomes one adjustment", kTwoStrings, 2, {"TJ (ab) -100 (cd)"}},
        {"the same in line grouping", kTwoStrings, 1, {"TJ (ab) -100 (cd)"}},
        {"grouping 0 leaves the strings", "BT /F1 10 Tf 10 10 Td (ab) Tj (cd) Tj ET", 0, {"Tj (ab)", "Tj (cd)"}},
        // The source's own move puts "cd" where the gap would: it stays the
        // move, in words and lines alike.
        {"a string placed by a move starts a group",
         "BT /F1 10 Tf 1 0 0 1 10 10 Tm (ab) Tj 1 0 0 1 22.12 10 Tm (cd) Tj ET", 1, {"Tj (ab)", "Tj (cd)"}},
        {"also by Td", "BT /F1 10 Tf 10 10 Td (ab) Tj 12.12 0 Td (cd) Tj ET", 2, {"Tj (ab)", "Tj (cd)"}},
        {"strings that touch become one Tj",
         "BT /F1 10 Tf 10 10 Td (ab) Tj (cd) Tj ET", 2, {"Tj (abcd)"}},
        {"a space starts a word", "BT /F1 10 Tf 10 10 Td (a b) Tj ET", 2, {"Tj (a)", "Tj ( b)"}},
        {"but not a line", "BT /F1 10 Tf 10 10 Td (a b) Tj ET", 1, {"Tj (a b)"}},
        // 3 points is beyond a quarter of the font box (1.166 em) at 10
        // points, but within three times it.
        // The gap stays with the word before it, so that the next word starts
        // where the written text stands.
        {"a word gap", "BT /F1 10 Tf 10 10 Td [(ab) -300 (cd)] TJ ET", 2, {"Tj (ab)", "TJ -300 (cd) at 21.12 10"}},
        {"is no line gap", "BT /F1 10 Tf 10 10 Td [(ab) -300 (cd)] TJ ET", 1, {"TJ (ab) -300 (cd)"}},
        // A hundredth of a thousandth of an em, below 1/65535: summed over a
        // line, such kerns would move the words after them.
        {"a tiny kern stays", "BT /F1 10 Tf 10 10 Td [(ab) -0.01 (cd)] TJ ET", 2, {"TJ (ab) -0.01 (cd)"}},
        {"a word gap after a tiny kern", "BT /F1 10 Tf 10 10 Td [(a) 0.004 (b) -300 (cd)] TJ ET", 2,
         {"TJ (a) 0.004 (b)", "TJ -300 (cd) at 21.12 10"}},
        {"' always starts a group", "BT /F1 10 Tf 12 TL 10 10 Td (ab) Tj (cd) ' ET", 1, {"Tj (ab)", "Tj (cd)"}},
        {"a glyph raised off the baseline",
         "BT /F1 10 Tf 1 0 0 1 10 10 Tm (ab) Tj 1 0 0 1 21.12 10.001 Tm (cd) Tj ET", 1, {"Tj (ab)", "Tj (cd)"}},
        {"another colour is another appearance", "BT /F1 10 Tf 10 10 Td (ab) Tj 1 0 0 rg (cd) Tj ET", 1,
         {"Tj (ab)", "Tj (cd)"}},
        {"a tagged string stays and closes the group",
         "BT /F1 10 Tf 10 10 Td (ab) Tj /VAXO_o4 BMC (cd) Tj EMC (ef) Tj ET", 2,
         {"Tj (ab)", "Tj (cd)", "Tj (ef)"}},
        {"a zero font box leaves strings ungrouped", "BT /F0 10 Tf 10 10 Td (ab) Tj (ba) Tj ET", 2,
         {"Tj (ab)", "Tj (ba)"}},
        {"a singular text matrix leaves strings ungrouped",
         "BT /F1 10 Tf 0 0 0 0 10 10 Tm (ab) Tj (cd) Tj ET", 2, {"Tj (ab)", "Tj (cd)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Group(c.content, c.grouping), c.out);
    }
}
