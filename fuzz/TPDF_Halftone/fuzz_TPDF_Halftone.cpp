// Screen names and halftones from fuzzed text. The input's first line is a
// screen name; it is parsed on its own, and the rest of the input, read as
// an object, becomes a halftone carrying that name, which is recognised
// against a small fixed screening configuration. The same object also
// stands as the other trapper's "HDAG_Tools" entry of a page, whose trap
// data is read, listed and removed. Parsing never throws and
// gives tokens only on success; recognition gives (-1, -1, none) or a
// screen of the table with one position per page colorant; object-layer
// (1151xxx) and content-module (1128xxx) exceptions are the only ones
// allowed (and, when traps are removed, the trapping library's 1200017);
// anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include <sstream>

#include "CPDF/document/CPDF_Page.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"
#include "TPDF/screen/TPDF_ScreenNames.h"
#include "TSIF/TSIF_ScreeningTables.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_Halftone: unexpected outcome at line %d\n", line);
    std::abort();
}

// Template "Classic" (process colorants and Spot1), two curves, and two
// systems of it that differ in display name and calibration handling.
void SetUpTables()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black", "Spot1"})
        TSIF_AddTemplateColorant("Classic", name, 45.0);
    TSIF_AddCalibrationName("Linear");
    TSIF_AddCalibrationName("Press A");
    const std::vector<TSIF_ColorantEntry> colorants = {
        {"Cyan", "Cyan", "Cyan", 15.0}, {"Black", "Black", "Black", 45.0}, {"Default", "Black", "Spot1", 45.0}};
    TSIF_AddScreenSystem(TSIF_ScreenSystem("Classic 100", "", "Classic", 0, "CoverPage", 100.0, 2400.0, 2400.0, "",
                                           false, "", false, colorants, 1, 1, 0, "Round-Square(Euclidean)",
                                           "Euclidean", ""));
    TSIF_AddScreenSystem(TSIF_ScreenSystem("Auto", "", "Classic", 2, "CoverPage", 100.0, 2400.0, 2400.0,
                                           "%% AUTO %%", true, "Soft", false, colorants, 1, 1, 0,
                                           "Round-Square(Euclidean)", "Euclidean", ""));
}

bool Allowed(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1128 || block == 1151;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    SetUpTables();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string screenName = input.substr(0, newline);

    std::vector<std::string> tokens = {"stale"};
    try {
        if (TPDF_ParseScreenName(screenName, tokens)) {
            if (tokens.size() < 2 || tokens[0] != "CS")
                Fail(__LINE__);
            std::size_t total = 0;
            for (const std::string& token : tokens)
                total += token.size();
            if (total > screenName.size())
                Fail(__LINE__);
        } else if (!tokens.empty()) {
            Fail(__LINE__);
        }
    } catch (...) {
        Fail(__LINE__);
    }
    if (newline == std::string::npos)
        return 0;

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = doc.ParseObject(input.c_str() + newline + 1, 0);
    } catch (const GLIB_Exception&) {
        return 0;
    }
    const std::vector<std::string> colorants = {"Cyan", "Black", "Orange"};
    try {
        const TPDF_Halftone screen(CPDF_Halftone(object), screenName);
        int32_t system = 7, calibration = 7;
        std::vector<int32_t> positions = {7};
        if (TPDF_IdentifyScreenHalftone(screen, colorants, system, calibration, positions)) {
            if (system < 0 || system >= TSIF_GetScreenSystemCount() || positions.size() != colorants.size())
                Fail(__LINE__);
        } else if (system != -1 || calibration != -1 || !positions.empty()) {
            Fail(__LINE__);
        }
        const TPDF_PageScreenInfo info = TPDF_IdentifyPageScreen(screen, colorants);
        if (screen.GetHalftoneType() == 0 && !(info == TPDF_PageScreenInfo()))
            Fail(__LINE__);
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail(__LINE__);
    }

    try {
        const GLOB_Object page = doc.ParseObject(
            "<< /Type /Page /Resources << /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 "
            "/Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0.9 0] /N 1 >>] >> >> >>",
            0);
        page.PutCopied("HDAG_Tools", object);
        const TPDF_HdagTools tools{CPDF_Page(page)};
        TPDF_TrappingParameters defaults(static_cast<const GLOB_Doc*>(nullptr));
        const TPDF_TrappingInfo info = tools.GetTrappingInfo(&defaults);
        if (!info.HasTrapParams() || info.GetTrappingDetails().GetTrapOrder().empty())
            Fail(__LINE__);
        std::ostringstream listing;
        listing << tools;
        try {
            const bool trapped = tools.IsTrapped();
            if (tools.RemoveTraps() != trapped || tools.IsTrapped())
                Fail(__LINE__);
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != 1200017)
                throw;
        }
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail(__LINE__);
    }
    // Trapping details and sets made without a document live in the
    // default in-memory document; each input starts with a fresh one.
    GLOB_ResetDefaultDoc();
    return 0;
}
