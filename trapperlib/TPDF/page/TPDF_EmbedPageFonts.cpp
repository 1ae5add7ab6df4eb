#include "TPDF/page/TPDF_EmbedPageFonts.h"

#include <string>

#include "CPDF/font/CPDF_Font.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Impl.h"

void TPDF_EmbedPageFonts(const CPDF_Page& page, const CPDF_FontCache* fontCache, const FONT_ResourceContext* context)
{
    const GLOB_Object fonts = page.GetResources().GetCategoryDictionary("Font");
    if (fonts.IsEmpty() || fonts.GetType() != GLOB_TypeDict)
        return;
    GLOB_KeyValueList entries;
    fonts.GetImpl()->DictGetKeyValues(fonts, entries, true);
    for (const auto& entry : entries) {
        CPDF_Font font(entry.second, fontCache, context);
        if (!font.EnsureEmbedded()) {
            const std::string text = "Failed to embed font " + CPDF_Font::GetBaseFontName(entry.second);
            GLIB_LogMessage(GLIB_LOG_WARNING, text.c_str(), __FILE__, __LINE__);
        }
    }
}
