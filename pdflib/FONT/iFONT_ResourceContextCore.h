#pragma once
// The counted body of FONT_ResourceContext: the two search paths and whether
// the host folders have been appended to them.

#include "GFIL/GFIL_FileSpec.h"

#include <vector>

struct iFONT_ResourceContextCore {
    bool hostFoldersAdded = false;
    std::vector<GFIL_FileSpec> fontFolders;
    std::vector<GFIL_FileSpec> cmapFolders;
};
