// The corpus check's worker: opens one PDF file through the stand-in host
// and runs every page through the reading and writing steps, timing each:
//
//   parse0, parse3   the content parser with options 0 and 3
//   elements         the element parser without flattening
//   flatten          the element parser flattening forms, text and patterns
//   rewrite          the element parser and the content rewriter, as an
//                    identity rewrite (no processors)
//   save             the rewritten document saved as OUTPUT.pdf
//
// Usage: vx_corpus_check INPUT.pdf OUTPUT.pdf
//        vx_corpus_check --compare A.ppm B.ppm    (differing pixels, or -1)
//
// One line per step and page on standard output, tab-separated:
//   step <name> <page> ok <seconds>
//   step <name> <page> error <code> <seconds> <message>
// and "pages N" after the file is open. A step that fails on a page does not
// stop the others; a failed open or save ends the run (exit status 1).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "PDFL/PDFL_HostBinding.h"
#include "VX_CorpusStep.h"
#include "host/HOST_Session.h"

namespace {

void ParseContent(const CPDF_Page& page, int32_t options)
{
    CPDF_ContentParser parser(options);
    parser.Begin(page.GetContentStreamData(), page.GetResources().GetDictionary());
    while (parser.ParseNextOperator()) {
    }
}

void ParseElements(const CPDF_Page& page, bool flatten)
{
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    if (flatten) {
        parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
        parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
        parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
    }
    while (parser.Next()) {
    }
}

void Rewrite(const CPDF_Page& page)
{
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
    while (parser.Next()) {
        CPDE_Element element = parser.Current();
        rewriter.ProcessElement(element);
    }
    rewriter.Finish();
}

// A binary PPM ("P6"): width, height and pixels; empty pixels on failure.
bool ReadPpm(const std::string& path, int& width, int& height, std::string& pixels)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> width >> height >> max) || magic != "P6" || width <= 0 || height <= 0)
        return false;
    in.get();
    pixels.assign(static_cast<size_t>(width) * height * 3, '\0');
    in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return static_cast<size_t>(in.gcount()) == pixels.size();
}

int Compare(const std::string& a, const std::string& b)
{
    int wa = 0, ha = 0, wb = 0, hb = 0;
    std::string pa, pb;
    if (!ReadPpm(a, wa, ha, pa) || !ReadPpm(b, wb, hb, pb) || wa != wb || ha != hb) {
        std::printf("-1\n");
        return 0;
    }
    long n = 0;
    for (size_t i = 0; i < pa.size(); i += 3)
        if (pa.compare(i, 3, pb, i, 3) != 0)
            ++n;
    std::printf("%ld\n", n);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--compare")
        return Compare(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx_corpus_check INPUT.pdf OUTPUT.pdf | --compare A.ppm B.ppm\n");
        return 2;
    }
    HOST_Session session;
    PDFL_HostBinding binding{session};
    int status = 0;
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        uint32_t pages = 0;
        if (!VX_CorpusOpen(doc, argv[1], pages))
            return 1;
        for (uint32_t i = 0; i < pages; ++i) {
            CPDF_Page page;
            if (!VX_CorpusStep("page", i + 1, [&] { page = doc.GetPage(i); }))
                continue;
            VX_CorpusStep("parse0", i + 1, [&] { ParseContent(page, 0); });
            VX_CorpusStep("parse3", i + 1, [&] { ParseContent(page, 3); });
            VX_CorpusStep("elements", i + 1, [&] { ParseElements(page, false); });
            VX_CorpusStep("flatten", i + 1, [&] { ParseElements(page, true); });
            VX_CorpusStep("rewrite", i + 1, [&] { Rewrite(page); });
        }
        if (!VX_CorpusStep("save", 0, [&] { doc.SaveAs(GFIL_FileSpec(argv[2]), 0); }))
            status = 1;
        VX_CorpusStep("close", 0, [&] { doc.Close(); });
    }
    COSF_ResetPDFLibrary();
    return status;
}
