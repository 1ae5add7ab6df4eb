#pragma once
// Traps the first page of a PDF file the way the trap processors do: the
// page's display list is built, the page is rewritten with its own elements
// followed by what the trap callback writes, and the document is saved under
// another name. Shared by the whole-page trap oracle tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TENG/TENG_DisplayList.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

using TENG_PageTrapper = std::function<void(TENG_DisplayList&, TPDF_TrappingParameters&, CPDE_ContentRewriter&)>;

// `pageSize` is the side of the square page box, `trapWidth` the width the
// parameters start with. False when the display list has no engine (nothing
// is saved then).
inline bool TENG_TrapPageFile(const std::string& input, const std::string& output, double pageSize,
                              double trapWidth, const TENG_PageTrapper& trap)
{
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
    const CPDF_Page page = doc.GetPage(0);
    {
        const double box[4] = {0, 0, pageSize, pageSize};
        TENG_DisplayList list(box, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
        CPDE_ElementParser source(page, CPDE_ElementParser::BuildAll);
        list.Build(&source, nullptr);
        EXPECT_TRUE(list.HasEngine());
        if (!list.HasEngine())
            return false;
        std::vector<CPDE_Element> elements;
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        while (parser.Next())
            elements.push_back(parser.Current());
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(),
                                      CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
        for (CPDE_Element& e : elements)
            rewriter.ProcessElement(e);
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(trapWidth);
        trap(list, parameters, rewriter);
        rewriter.Finish();
    }
    doc.SaveAs(GFIL_FileSpec(output), 0);
    doc.Close();
    return true;
}
