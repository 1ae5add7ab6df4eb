#pragma once
// TINF_PageWriteSettings: what the operation factory hands every operation
// that rewrites a page: the three content-writing settings (the new
// streams' filters, filter parameters and stream dictionary), the font
// resource context and the command's font cache. Operations read pages and
// write them back only through the parser and rewriter made here, so that
// every page of a command is written the same way.

#include <memory>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Object.h"

class CPDF_FontCache;
class CPDF_Page;
class FONT_ResourceContext;

struct TINF_PageWriteSettings {
    GLOB_Object filters;
    GLOB_Object filterParameters;
    GLOB_Object streamDict;
    std::shared_ptr<FONT_ResourceContext> resourceContext;
    std::shared_ptr<CPDF_FontCache> fontCache;

    // The page's elements with the parser's standard options; withFontCache
    // false leaves the parser a cache of its own.
    std::unique_ptr<CPDE_ElementParser> MakeParser(const CPDF_Page& page, bool withFontCache = true) const
    {
        return std::make_unique<CPDE_ElementParser>(page, CPDE_ElementParser::BuildAll, resourceContext,
                                                    withFontCache ? fontCache : nullptr);
    }
    // The page's new content, replacing the old, with new resources.
    std::unique_ptr<CPDE_ContentRewriter> MakeRewriter(const CPDF_Page& page) const
    {
        return std::make_unique<CPDE_ContentRewriter>(
            page, CPDF_ContentWriteMode::Replace, filters, filterParameters, streamDict,
            CPDE_ContentRewriter::ResourceOptions | CPDE_ContentRewriter::NewResources);
    }
};
