#include "TPDF/mark/TPDF_ContentHasMarks.h"

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/document/CPDF_Page.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

bool IsLabelled(const CPDE_Element& element)
{
    return TPDF_HasObjectTag(element) || TPDF_HasTrapTag(element);
}

} // namespace

bool TPDF_ContentHasMarks(const CPDF_Page& page)
{
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next()) {
        const CPDE_Element element = parser.Current();
        switch (element.GetKind()) {
        case CPDE_EK_MarkPoint:
        case CPDE_EK_Raw:
            continue;
        case CPDE_EK_TextObject: {
            // The marks around the text object and those inside it up to
            // its first text string.
            if (IsLabelled(element))
                return true;
            const CPDE_TextObjectElement* text = element.AsTextObjectElement();
            if (!text)
                continue;
            for (const CPDE_Element& sub : text->GetSubElements())
                if (sub.GetKind() == CPDE_EK_TextString)
                    return IsLabelled(sub);
            continue;
        }
        default:
            return IsLabelled(element);
        }
    }
    return false;
}
