#pragma once
// One timed step of a corpus check's worker, printed as one tab-separated
// line on standard output:
//   step <name> <page> ok <seconds> [<count>]
//   step <name> <page> error <code> <seconds> <message>
//   step <name> <page> cancelled <seconds>
// The operation either returns nothing, or takes a count to print (left
// negative: none) and returns false when it was cancelled.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <type_traits>

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Doc.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"

inline std::string VX_CorpusNarrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out += (c >= 32 && c < 127) ? static_cast<char>(c) : ' ';
    return out;
}

inline std::string VX_CorpusOneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text.substr(0, 200);
}

// Runs the step and prints its line; false when it failed or was cancelled.
template <typename F>
bool VX_CorpusStep(const char* name, uint32_t page, F operation)
{
    const auto start = std::chrono::steady_clock::now();
    std::string code, message;
    bool done = true;
    long count = -1;
    try {
        if constexpr (std::is_invocable_v<F, long&>)
            done = operation(count);
        else
            operation();
    } catch (const GLIB_Exception& e) {
        code = std::to_string(e.GetCode());
        message = VX_CorpusNarrow(e.GetMessage());
    } catch (const GLIB_FatalException& e) {
        code = "FATAL";
        message = VX_CorpusNarrow(e.GetText());
    } catch (const std::exception& e) {
        code = "std";
        message = e.what();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!code.empty())
        std::printf("step\t%s\t%u\terror\t%s\t%.6f\t%s\n", name, page, code.c_str(), seconds,
                    VX_CorpusOneLine(message).c_str());
    else if (!done)
        std::printf("step\t%s\t%u\tcancelled\t%.6f\n", name, page, seconds);
    else if (count >= 0)
        std::printf("step\t%s\t%u\tok\t%.6f\t%ld\n", name, page, seconds, count);
    else
        std::printf("step\t%s\t%u\tok\t%.6f\n", name, page, seconds);
    std::fflush(stdout);
    return code.empty() && done;
}

// The "open" step: the file opened read only (a writable open would raise
// an old header in the corpus file itself; the workers save copies), its
// page count printed as "pages N"; false when it could not be opened.
inline bool VX_CorpusOpen(CPDF_Doc& doc, const char* path, uint32_t& pages)
{
    pages = 0;
    if (!VX_CorpusStep("open", 0, [&] {
            doc.Open(GFIL_FileSpec(path), 0, "");
            pages = doc.GetPageCount();
        }))
        return false;
    std::printf("pages\t%u\n", pages);
    return true;
}
