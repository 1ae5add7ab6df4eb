// Fuzzed debug control files run on a small hand-built page: three objects
// of two squares each. The input is the control file itself. Every command
// must stay within the context's tables whatever numbers, counts and options
// a line holds; the geometry handed back names only the page's spaths; the
// rebuild is a stand-in that always succeeds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "GRPH/GRPH_Path.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_Geograph.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/tests/TENG_RegionTestSupport.h"

namespace {

int DebugFuzzRebuild(TENG_EngineContext&, int32_t, int)
{
    return 1;
}

struct DebugFuzzFiles {
    std::string dir, control, results;
    DebugFuzzFiles()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string d = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-teng-debug-XXXXXX";
        if (!mkdtemp(d.data()))
            std::abort();
        dir = d;
        control = dir + "/debug.dat";
        results = dir + "/debug.res";
        TENG_SetDebugFiles(control, results);
    }
    ~DebugFuzzFiles()
    {
        std::remove(control.c_str());
        std::remove(results.c_str());
        rmdir(dir.c_str());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DebugFuzzFiles files;
    if (size > 4096)
        return 0;
    if (std::FILE* f = std::fopen(files.control.c_str(), "wb")) {
        if (size > 0 && std::fwrite(data, 1, size, f) != size)
            std::abort();
        std::fclose(f);
    }
    TENG_EngineServices::Instance().reboot_allgeo = &DebugFuzzRebuild;
    {
        TENG_RegionPage page(2);
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t o = page.Object(10 * k, k, 0, {0.5f, -1.0f});
            page.Rect(o, k * 20.0, 0, k * 20.0 + 10, 10, o);
            page.Rect(o, k * 20.0, 20, k * 20.0 + 10, 30, o);
        }
        genid2index(page.c);
        page.c.driverSpathMark = static_cast<int32_t>(size % 8) - 2;  // -2 .. 5: none, some, past the end
        GRPH_Path path;
        TENG_DebugCommands(page.c, nullptr, &path, nullptr, nullptr);
        for (int i = 0; i < path.GetPointCount(); ++i) {
            const GRPH_Point& p = path.GetPoint(i);
            if (p.x < 20.0 || p.x > 70.0 || p.y < 0.0 || p.y > 30.0)
                std::abort();  // a point of no square of the page
        }
    }
    TENG_EngineServices::ResetForTests();
    std::remove(files.results.c_str());
    return 0;
}
