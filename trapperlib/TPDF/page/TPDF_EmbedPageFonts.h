#pragma once
// Makes sure every font of a page's resources carries its font program: each
// entry of the resources' "Font" dictionary, in dictionary order, is opened
// through the caller's font cache and search context and embedded when it
// has no program yet. A font that cannot be embedded is logged as a warning
// ("Failed to embed font " and its name) and the rest go on; other errors of
// the font layer reach the caller.

class CPDF_FontCache;
class CPDF_Page;
class FONT_ResourceContext;

void TPDF_EmbedPageFonts(const CPDF_Page& page, const CPDF_FontCache* fontCache, const FONT_ResourceContext* context);
