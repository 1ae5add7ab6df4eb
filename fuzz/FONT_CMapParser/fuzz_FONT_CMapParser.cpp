// Parses any bytes as a CMap program, with a CMap folder of two small maps
// ("Base", and "Loop", which uses itself) for usecmap, then looks up codes
// taken from the input. Every run must end in a result or an exception of the
// object layer's (1151xxx) or the font module's (1170xxx) block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "FONT/FONT_AcrobatContextWin32.h"
#include "FONT/FONT_CMap.h"
#include "FONT/FONT_CMapParser.h"
#include "FONT/FONT_ResourceContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_Tools.h"

namespace {

void Quiet(unsigned, const wchar_t*, const char*, int) {}

void Write(const std::string& path, const char* text)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

// The folder of the two maps, under $TMPDIR (else /tmp), removed at exit.
struct CMapFolder {
    VX_TempPath folder{"fuzz_FONT_CMapParser", ""};
    CMapFolder()
    {
        ::mkdir(folder.Path().c_str(), 0755);
        Write(folder.Path() + "/Base",
              "begincmap 1 begincodespacerange <00> <ffff> endcodespacerange "
              "1 begincidrange <0000> <00ff> 1 endcidrange endcmap");
        Write(folder.Path() + "/Loop", "begincmap /Loop usecmap endcmap");
    }
    ~CMapFolder()
    {
        std::remove((folder.Path() + "/Base").c_str());
        std::remove((folder.Path() + "/Loop").c_str());
    }  // the folder itself goes with VX_TempPath
};

const FONT_ResourceContext& Context()
{
    static const CMapFolder maps;
    static const FONT_ResourceContext context = [] {
        FONT_AcrobatContextWin32::SetFontFolders(std::vector<std::string>{});
        FONT_AcrobatContextWin32::SetCMapFolders(std::vector<std::string>{});
        FONT_ResourceContext made;
        made.AddCMapFolder(GFIL_FileSpec(maps.folder.Path()));
        return made;
    }();
    return context;
}

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1151 && block != 1170)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GLIB_SetLogHandler(Quiet);
    FONT_CMapParser parser(Context());
    FONT_CMap map;
    try {
        const bool ok = parser.Parse(GLOB_StreamData(std::string(reinterpret_cast<const char*>(data), size)), map);
        if (!ok && parser.GetLastError().empty())
            std::abort();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
        try {
            const size_t length = 1 + data[i + 1] % 4;
            if (i + length > size)
                break;
            FONT_CMapCode code(data + i, length);
            map.IsInCodeSpace(code);
            map.Lookup(code);
            map.LookupNotdef(code);
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
        }
    }
    return 0;
}
