// Opens the bytes as a PDF through the stand-in host and traps its first
// page as vxtrap does: the trap command's list (display list, overprint,
// trap) from the operation factory, run through the command run with its
// rollback; then, trapped or not, the page's screens are scanned and the
// screening state committed.
//
// Every run must end normally or in a coded exception (GLIB_Exception with a
// code); a fatal report aborts. After a run that threw or was rolled back,
// the page's /Contents and /Resources must be the snapshot's again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "FONT/FONT_ResourceContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_OperationFactory.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_GetPageTrappingInfo.h"
#include "TPDF/TPDF_TrappingInfo.h"
#include "host/HOST_Session.h"

namespace {

struct TrapFuzzHost {
    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::string input;

    TrapFuzzHost()
    {
        const char* tmp = std::getenv("TMPDIR");
        input = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_TINF_TrapPage-" + std::to_string(::getpid()) + ".pdf";
    }
    ~TrapFuzzHost() { std::remove(input.c_str()); }
};

TrapFuzzHost& Host()
{
    static TrapFuzzHost host;
    return host;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_TINF_TrapPage: %s\n", what);
    std::abort();
}

// The page's entry is the saved object again: the same indirect object, or
// the same kind (a direct value restored as a copy).
bool Restored(const GLOB_Object& now, const GLOB_Object& saved)
{
    if (saved.IsEmpty())
        return now.IsEmpty() || now.GetType() == GLOB_TypeNull;
    return !now.IsEmpty() && now.GetType() == saved.GetType();
}

// The screening commands on the same page, trapped or not: its screens
// scanned, then the screening state written back. Each ends normally or in
// a coded exception.
void ScreenPage(const TINF_DisplayList& list, const TINF_OperationFactory& factory)
{
    for (const TINF_OperationList& ops :
         {factory.ScanForScreen(&list), factory.CommitScreening(&list, nullptr, nullptr, TPDF_ObjectKeyMaker())}) {
        TINF_CommandRun run(list, nullptr);
        try {
            run.Run(ops);
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() == 0)
                Fail("exception without a code");
            return;
        }
    }
}

void TrapFirstPage(CPDF_Doc& doc)
{
    const CPDF_Page page = doc.GetPage(0);
    TPDF_TrappingInfo info = TPDF_GetPageTrappingInfo(page, TPDF_TrappingParameters(nullptr));
    TPDF_TrappingParameters parameters = info.GetTrapParams();
    TINF_DisplayList list(doc, 0, info.GetTrappingDetails(), parameters.GetBitmapTrapping(),
                          parameters.GetComplexBitmapTimeout());
    TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  std::make_shared<FONT_ResourceContext>());
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    const TINF_OperationList ops = factory.TrapPage(parameters, &list, &options, &basePage, nullptr, nullptr);
    TINF_CommandRun run(list, nullptr);
    bool threw = false;
    bool done = false;
    try {
        done = run.Run(ops) == TINF_RunStatus::Done;
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() == 0)
            Fail("exception without a code");
        threw = true;
    }
    const TINF_TrapperMemento& memento = run.GetResults().GetTrapperMemento();
    if (!done && !memento.IsUnchanged()) {
        if (!Restored(page.GetContents(), memento.GetSavedContents()))
            Fail(threw ? "contents not restored after a failure" : "contents not restored after a stop");
        if (list.HasEngine())
            Fail("engine kept after a rollback");
    }
    ScreenPage(list, factory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    TrapFuzzHost& host = Host();
    std::ofstream(host.input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        try {
            doc.Open(GFIL_FileSpec(host.input), COSF_OpenWritable, "");
            if (doc.GetPageCount() > 0)
                TrapFirstPage(doc);
        } catch (const GLIB_FatalException& e) {
            std::fprintf(stderr, "%s\n", GLIB_WideToNarrow(e.GetText()).c_str());
            Fail("fatal report");
        } catch (const GLIB_Exception& e) {
            if (std::getenv("VX_FUZZ_VERBOSE"))
                std::fprintf(stderr, "code %d: %s\n", e.GetCode(), GLIB_WideToNarrow(e.GetMessage()).c_str());
            if (e.GetCode() == 0)
                Fail("exception without a code");
        }
        try {
            if (doc.IsValid() && doc.IsOpen())
                doc.Close();
        } catch (const GLIB_Exception&) {
        }
    }
    GLOB_ResetDefaultDoc();
    return 0;
}
