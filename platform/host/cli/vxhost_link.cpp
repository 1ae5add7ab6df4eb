#include "vxhost_link.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_CosObj.h"
#include "PDFL/PDFL_PDCalls5.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
PDFL_CosObj Get(PDFL_CosObj dict, const char* key)
{
    return PDFL_CosCall2(dict) == HOST_kCosDict ? PDFL_CosCall21(dict, PDFL_CorCall5(key)) : PDFL_CosCall6();
}

bool IsName(PDFL_CosObj value, const char* name)
{
    return PDFL_CosCall2(value) == HOST_kCosName && std::string(PDFL_CorCall7(PDFL_CosCall19(value))) == name;
}

std::string Text(PDFL_CosObj value)
{
    HOST_Size count = 0;
    const char* bytes = PDFL_CosCall20(value, &count);
    return std::string(bytes, count);
}

// The file a file specification names: a string, or a dictionary's "F".
bool FileOf(PDFL_CosObj spec, std::string& file)
{
    if (PDFL_CosCall2(spec) == HOST_kCosDict)
        spec = Get(spec, "F");
    if (PDFL_CosCall2(spec) != HOST_kCosString)
        return false;
    file = Text(spec);
    return !file.empty();
}

bool Whole(const std::string& text, std::int32_t& value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    return value >= 1;
}
}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> VXHOST_ParseLinkPlace(const std::string& text)
{
    const std::size_t colon = text.find(':');
    std::int32_t page = 0, n = 0;
    if (colon == std::string::npos || !Whole(text.substr(0, colon), page) || !Whole(text.substr(colon + 1), n))
        return std::nullopt;
    return std::pair{page, n};
}

bool VXHOST_ReadLink(HOST_PDDoc doc, const std::string& docPath, std::int32_t page, std::int32_t n,
                     VXHOST_LinkTarget& target, std::string* reason)
{
    const std::string place = "link " + std::to_string(n) + " of page " + std::to_string(page);
    if (page > PDFL_PDCall83(doc))
    {
        *reason = place + ": the document has " + std::to_string(PDFL_PDCall83(doc)) + " page(s)";
        return false;
    }
    HOST_PDPage pdPage = PDFL_PDCall84(doc, page - 1);
    PDFL_CosObj dict = PDFL_PDCall140(pdPage);
    PDFL_PDCall138(pdPage);
    PDFL_CosObj annots = Get(dict, "Annots");
    const std::int32_t count = PDFL_CosCall2(annots) == HOST_kCosArray ? PDFL_CosCall29(annots) : 0;
    std::int32_t seen = 0;
    PDFL_CosObj link = PDFL_CosCall6();
    for (std::int32_t i = 0; i < count && seen < n; ++i)
    {
        PDFL_CosObj annot = PDFL_CosCall25(annots, i);
        if (IsName(Get(annot, "Subtype"), "Link") && ++seen == n)
            link = annot;
    }
    if (seen < n)
    {
        *reason = place + ": the page has " + std::to_string(seen) + " link(s)";
        return false;
    }
    PDFL_CosObj action = Get(link, "A");
    if (!IsName(Get(action, "S"), "GoToR"))
    {
        *reason = place + ": not a link to another file (GoToR)";
        return false;
    }
    std::string file;
    if (!FileOf(Get(action, "F"), file))
    {
        *reason = place + ": its action names no file";
        return false;
    }
    std::filesystem::path path(file);
    if (path.is_relative())
        path = std::filesystem::path(docPath).parent_path() / path;
    target.action = action;
    target.file = path.lexically_normal().string();
    target.page = 0;
    PDFL_CosObj dest = Get(action, "D");
    if (PDFL_CosCall2(dest) == HOST_kCosArray && PDFL_CosCall29(dest) > 0)
    {
        PDFL_CosObj first = PDFL_CosCall25(dest, 0);
        if (PDFL_CosCall2(first) == HOST_kCosInteger && PDFL_CosCall16(first) >= 0)
            target.page = PDFL_CosCall16(first);
        // [page /FitR left bottom right top]
        if (PDFL_CosCall29(dest) == 6 && IsName(PDFL_CosCall25(dest, 1), "FitR"))
        {
            HOST_Fixed v[4];
            bool numbers = true;
            for (int i = 0; i < 4 && numbers; ++i)
            {
                PDFL_CosObj n = PDFL_CosCall25(dest, 2 + i);
                const int type = PDFL_CosCall2(n);
                if (type == HOST_kCosInteger)
                    v[i] = static_cast<HOST_Fixed>(std::clamp<std::int32_t>(PDFL_CosCall16(n), -32767, 32767) * 65536);
                else if (type == HOST_kCosReal)
                    v[i] = PDFL_CosCall17(n);
                else
                    numbers = false;
            }
            if (numbers)
            {
                target.fitRect = true;
                target.rect = HOST_FixedRect{std::min(v[0], v[2]), std::max(v[1], v[3]), std::max(v[0], v[2]),
                                             std::min(v[1], v[3])};
            }
        }
    }
    return true;
}
