// The trap corpus check's worker: opens one PDF file through the stand-in
// host and traps every page the way the trap command does, timing each step:
//
//   analyse   the display list: the page marked, flattened and built into
//             the trap engine (the trap command's first operation)
//   trap      every boundary of the page trapped and the traps merged into
//             its content (the trap command's second operation)
//   save      the trapped document saved as OUTPUT.pdf
//
// Usage: vx_trap_check [--shaping] [--width W] INPUT.pdf OUTPUT.pdf
//
// One line per step and page on standard output, tab-separated:
//   step <name> <page> ok <seconds> [<traps>]
//   step <name> <page> error <code> <seconds> <message>
//   step <name> <page> cancelled <seconds>
// and "pages N" after the file is open. A step that fails on a page does not
// stop the other pages; a failed open or save ends the run (exit status 1).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/CPDF_Doc.h"
#include "CPDF/CPDF_PDFL_Impl.h"
#include "CPDF/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GNRC/GNRC_Operation.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapOp.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "host/HOST_Session.h"

namespace {

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out += (c >= 32 && c < 127) ? static_cast<char>(c) : ' ';
    return out;
}

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text.substr(0, 200);
}

// Runs the step, printing its line. The operation answers false when it was
// cancelled and may set a count to print; false when the step did not end
// well.
template <typename F>
bool Step(const char* name, uint32_t page, F operation)
{
    const auto start = std::chrono::steady_clock::now();
    std::string code, message;
    bool done = true;
    long count = -1;
    try {
        done = operation(count);
    } catch (const GLIB_Exception& e) {
        code = std::to_string(e.GetCode());
        message = Narrow(e.GetMessage());
    } catch (const GLIB_FatalException& e) {
        code = "FATAL";
        message = Narrow(e.GetText());
    } catch (const std::exception& e) {
        code = "std";
        message = e.what();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!code.empty())
        std::printf("step\t%s\t%u\terror\t%s\t%.6f\t%s\n", name, page, code.c_str(), seconds,
                    OneLine(message).c_str());
    else if (!done)
        std::printf("step\t%s\t%u\tcancelled\t%.6f\n", name, page, seconds);
    else if (count >= 0)
        std::printf("step\t%s\t%u\tok\t%.6f\t%ld\n", name, page, seconds, count);
    else
        std::printf("step\t%s\t%u\tok\t%.6f\n", name, page, seconds);
    std::fflush(stdout);
    return code.empty() && done;
}

int Usage()
{
    std::fprintf(stderr, "usage: vx_trap_check [--shaping] [--width W] INPUT.pdf OUTPUT.pdf\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    bool shaping = false;
    double width = -1.0;
    int at = 1;
    for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
        const std::string option = argv[at];
        if (option == "--shaping") {
            shaping = true;
        } else if (option == "--width" && at + 1 < argc) {
            char* end = nullptr;
            width = std::strtod(argv[++at], &end);
            if (end == argv[at] || *end != '\0' || !(width > 0.0) || width > 100.0)
                return Usage();
        } else {
            return Usage();
        }
    }
    if (argc - at != 2)
        return Usage();
    const char* input = argv[at];
    const char* output = argv[at + 1];

    HOST_Session session;
    PDFL_HostBinding binding{session};
    int status = 0;
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        uint32_t pages = 0;
        if (!Step("open", 0, [&](long&) {
                doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
                pages = doc.GetPageCount();
                return true;
            }))
            return 1;
        std::printf("pages\t%u\n", pages);
        TPDF_TrappingParameters parameters(nullptr);
        if (width > 0.0)
            parameters.SetTrapWidth(width);
        parameters.SetTrapShaping(shaping ? 1 : 0);
        for (uint32_t i = 0; i < pages; ++i) {
            CPDF_Page page;
            bool built = Step("page", i + 1, [&](long&) {
                page = doc.GetPage(i);
                return true;
            });
            if (!built)
                continue;
            TINF_DisplayList list;
            built = Step("analyse", i + 1, [&](long&) {
                list = TINF_DisplayList(doc, static_cast<int32_t>(i), TPDF_ColorantDetails(page, nullptr), 1, 30.0);
                TINF_OperationResults results;
                GNRC_Operation analyse(new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", parameters, &list,
                                                                    TINF_PageWriteSettings()));
                return analyse.Execute(&results);
            });
            if (!built || !list.HasEngine())
                continue;
            Step("trap", i + 1, [&](long& traps) {
                CPDF_Doc overlay = CPDF_NewPDFLDoc();
                overlay.Create();
                TPDF_DisplayOptions options;
                options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
                TPDF_DisplayPageReference basePage;
                TPDF_PageReference overlayReference;
                TINF_OperationResults results;
                GNRC_Operation trap(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, &options,
                                                    &basePage, overlay, 0, &overlayReference,
                                                    TINF_PageWriteSettings()));
                const bool done = trap.Execute(&results);
                traps = results.GetInteger(TINF_KeyNumTrapped, 0);
                overlay.Close();
                return done;
            });
        }
        if (!Step("save", 0, [&](long&) {
                doc.SaveAs(GFIL_FileSpec(output), 0);
                return true;
            }))
            status = 1;
        Step("close", 0, [&](long&) {
            doc.Close();
            return true;
        });
    }
    COSF_ResetPDFLibrary();
    return status;
}
