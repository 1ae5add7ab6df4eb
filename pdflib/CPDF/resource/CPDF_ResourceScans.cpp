#include "CPDF/resource/CPDF_ResourceScans.h"

#include <functional>

#include "CPDF/font/CPDF_Font.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"

namespace {

// Runs the test on every entry of one category of every collected resources
// dictionary, in order, until it answers true.
bool AnyEntry(const CPDF_Page& page, GLOB_Object (CPDF_ResourcesDict::*category)() const,
              const std::function<bool(const GLOB_Object&)>& test)
{
    // A page without resources draws with nothing.
    if (!page.FindInherited(CPDF_PdfKeyResources))
        return false;
    CPDF_ResourceList list;
    page.GetResources().CollectResources(list, CPDF_ROK_FormXObject | CPDF_ROK_Page | CPDF_ROK_TilingPattern |
                                                   CPDF_ROK_Type3Font);
    for (const CPDF_ResourcesDict& resources : list) {
        const GLOB_Object entries = (resources.*category)();
        if (entries.GetType() != GLOB_TypeDict)
            continue;
        GLOB_KeyValueList values;
        entries.GetImpl()->DictGetKeyValues(entries, values, true);
        for (const auto& entry : values)
            if (test(entry.second))
                return true;
    }
    return false;
}

}  // namespace

bool CPDF_PageHasTilingPattern(const CPDF_Page& page)
{
    return AnyEntry(page, &CPDF_ResourcesDict::GetPatternDictionary,
                    [](const GLOB_Object& pattern) { return CPDF_Pattern(pattern).Type() == 1; });
}

bool CPDF_PageHasNonType3Font(const CPDF_Page& page)
{
    return AnyEntry(page, &CPDF_ResourcesDict::GetFontDictionary, [](const GLOB_Object& dict) {
        const CPDF_Font font(dict);
        return font.IsEmpty() || font.GetCore()->GetFontType() != CPDF_FT_Type3;
    });
}
