#pragma once
// A generated trap page (VX_BenchTrapPage.h) as a document of the stand-in
// host, as the trapping benchmarks start from it: written to a temporary
// PDF file, opened for writing, its display list analysed by the
// display-list operation and, unless told otherwise, trapped by the trap
// operation in page mode. The file goes with the object.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GNRC/GNRC_Operation.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_TrapOp.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchPdf.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "host/HOST_Session.h"

// The bytes of a one-page PDF file of the page size with the content (and
// the extra page entries and objects, numbered from 5).
inline std::string VX_BenchPdf(const std::string& content, const std::string& pageEntries = "/Resources << >>",
                               const std::vector<std::string>& more = {})
{
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R " + pageEntries + " >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    bodies.insert(bodies.end(), more.begin(), more.end());
    return VX_BenchPdfOf(bodies);
}

class VX_BenchTrappedDoc {
public:
    explicit VX_BenchTrappedDoc(const std::string& pdf, bool trap = true, double width = 0.5)
    {
        char name[] = "/tmp/vx_bench_XXXXXX";
        const int fd = mkstemp(name);
        m_Path = name;
        if (fd >= 0) {
            if (write(fd, pdf.data(), pdf.size()) != static_cast<ssize_t>(pdf.size()))
                m_Path.clear();
            close(fd);
        }
        doc.Open(GFIL_FileSpec(m_Path), COSF_OpenWritable, "");
        list = TINF_DisplayList(doc, 0, TPDF_ColorantDetails(doc.GetPage(0), nullptr), 1, 30.0);
        parameters.SetTrapWidth(width);
        TPDF_DisplayOptions options;
        options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
        {
            GNRC_Operation analyse(new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", &list, &options, &basePage,
                                                                TINF_PageWriteSettings(), 0));
            analyse.Execute(nullptr);
        }
        if (trap) {
            CPDF_Doc overlay = CPDF_NewPDFLDoc();
            overlay.Create();
            TPDF_PageReference overlayReference;
            GNRC_Operation op(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, &options, &basePage,
                                              overlay, 0, &overlayReference, TINF_PageWriteSettings()));
            op.Execute(nullptr);
            overlay.Close();
        }
    }
    explicit VX_BenchTrappedDoc(int objects, bool trap = true)
        : VX_BenchTrappedDoc(VX_BenchPdf(VX_TrapPageContent(VX_TrapPageRects(objects))), trap)
    {
    }
    ~VX_BenchTrappedDoc()
    {
        list = TINF_DisplayList();
        basePage = TPDF_DisplayPageReference();
        if (doc.IsValid() && doc.IsOpen())
            doc.Close();
        if (!m_Path.empty())
            std::remove(m_Path.c_str());
    }
    VX_BenchTrappedDoc(const VX_BenchTrappedDoc&) = delete;
    VX_BenchTrappedDoc& operator=(const VX_BenchTrappedDoc&) = delete;

    CPDF_Page Page() const { return doc.GetPage(0); }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    TINF_DisplayList list;
    TPDF_TrappingParameters parameters{nullptr};
    TPDF_DisplayPageReference basePage;

private:
    std::string m_Path;
};
