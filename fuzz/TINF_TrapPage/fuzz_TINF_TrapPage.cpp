// Opens the bytes as a PDF through the stand-in host and traps its first
// page as vxtrap does: the trap command's list (display list, overprint,
// trap) from the operation factory, run through the command run with its
// rollback and a progress callback; then, trapped or not, the page's screens are scanned and the
// screening state committed.
//
// Every run must end normally or in a coded exception (GLIB_Exception with a
// code); a fatal report aborts. After a run that threw or was rolled back,
// the page's /Contents must be of the snapshot's kind again and the engine
// set up anew.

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
#include "GNRC/GNRC_CancelCallback.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_OperationFactory.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/page/TPDF_GetPageTrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "../FuzzFileHost.h"

namespace {

VX_FuzzFileHost& Host()
{
    static VX_FuzzFileHost host("fuzz_TINF_TrapPage");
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
// scanned, then the screening state written back. An exception passes out
// to be judged as the trap run's are.
void ScreenPage(const TINF_DisplayList& list, const TINF_OperationFactory& factory)
{
    for (const TINF_OperationList& ops :
         {factory.ScanForScreen(&list), factory.CommitScreening(&list, nullptr, nullptr, TPDF_ObjectKeyMaker())}) {
        TINF_CommandRun run(list, nullptr);
        run.Run(ops);
    }
}

// Takes every progress report and never cancels: the trap run goes the way
// of vxtrap's runs, whose progress counts the page's content beforehand.
class Watching : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return false; }
};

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
    Watching watching;
    TINF_CommandRun run(list, &watching, 0.0);
    auto checkRollback = [&] {
        const TINF_TrapperMemento& memento = run.GetResults().GetTrapperMemento();
        if (memento.IsUnchanged())
            return;
        if (!Restored(page.GetContents(), memento.GetSavedContents()))
            Fail("contents not restored");
        if (list.HasEngine())
            Fail("engine kept after a rollback");
    };
    try {
        if (run.Run(ops) == TINF_RunStatus::Done) {
            ScreenPage(list, factory);
            return;
        }
    } catch (...) {
        checkRollback();
        throw;
    }
    checkRollback();
    ScreenPage(list, factory);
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
    // A file qpdf repaired leaves its warnings in the session for a front end
    // to show: taken here, as a front end takes them, so that no input keeps
    // memory and libFuzzer goes on checking each input for leaks.
    host.session.TakeReadWarnings();
    return 0;
}
