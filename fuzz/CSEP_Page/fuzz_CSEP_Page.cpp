// Opens the bytes as a PDF through the stand-in host and separates its first
// page into five plate pages (Cyan, Magenta, Yellow, Black and Spot) of a
// new document in memory: content, nested forms, patterns and Type 3 fonts,
// images, shadings and the SeparationInfo of every plate.
//
// Every run must end normally or in a coded exception (1128xxx document
// model, 1129xxx separation, 1130xxx filters, 1151xxx object layer, 1127xxx
// the host documents' refusals of what they cannot open); a fatal report
// aborts. After a
// normal end the target holds exactly the five plate pages, each with a
// valid SeparationInfo.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/document/CPDF_SeparationInfo.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "../FuzzFileHost.h"

namespace {

VX_FuzzFileHost& Host()
{
    static VX_FuzzFileHost host("fuzz_CSEP_Page");
    return host;
}

bool Expected(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1127 || block == 1128 || block == 1129 || block == 1130 || block == 1151;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_CSEP_Page: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    VX_FuzzFileHost& host = Host();
    host.Write(data, size);
    {
        CPDF_Doc source = CPDF_NewPDFLDoc();
        CPDF_Doc target = CPDF_NewPDFLDoc();
        try {
            source.Open(GFIL_FileSpec(host.input), COSF_OpenWritable, "");
            target.Create();
            if (source.GetPageCount() > 0) {
                CSEP_SepJobContext job;
                job.Init(target, {"Spot"});
                job.SetUncompressed(1);
                CSEP_PDFSeparator separator;
                separator.SetJobContext(job);
                std::vector<GLOB_Object> plates;
                separator.Separate(source.GetPage(0), 0, plates);
                if (plates.size() != 5 || target.GetPageCount() != 5)
                    Fail("plate count");
                for (const GLOB_Object& plate : plates) {
                    std::string report;
                    if (!CPDF_SeparationInfo::Validate(plate.Get("SeparationInfo"), report))
                        Fail(report.c_str());
                }
            }
        } catch (const GLIB_FatalException& e) {
            std::fprintf(stderr, "%s\n", GLIB_WideToNarrow(e.GetText()).c_str());
            Fail("fatal report");
        } catch (const GLIB_Exception& e) {
            if (std::getenv("VX_FUZZ_VERBOSE"))
                std::fprintf(stderr, "code %d: %s\n", e.GetCode(), GLIB_WideToNarrow(e.GetMessage()).c_str());
            if (!Expected(e)) {
                std::fprintf(stderr, "code %d: %s\n", e.GetCode(), GLIB_WideToNarrow(e.GetMessage()).c_str());
                Fail("unexpected exception");
            }
        }
        try {
            target.Close();
            source.Close();
        } catch (const GLIB_Exception&) {
        }
    }
    GLOB_ResetDefaultDoc();
    return 0;
}
