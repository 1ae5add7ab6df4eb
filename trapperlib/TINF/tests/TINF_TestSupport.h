#pragma once
// Shared by the trapping-operation tests: a document of the stand-in host
// opened from a small PDF made in the test, a trap run on its first page
// through the display list, and the independent view of a saved page that
// qpdf gives (its JSON, reduced to the page's contents, resources, trap
// state and annotations by a short Python script).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/selection/TPDF_ObjectKey.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

// The trap editor's grouping of selected objects: by element type and
// colour, with the overprint state as the group's property.
class TINF_EditorKeys : public TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t color) const override
    {
        return TPDF_ObjectKey(1, static_cast<uint16_t>(spec.GetElementType()), color, 0, 0);
    }
};

inline TPDF_ObjectKeyMaker TINF_EditorKeyMaker()
{
    return TPDF_ObjectKeyMaker(new TINF_EditorKeys());
}

// The screening dialogs' grouping: by kind, colour, screen, curve and
// angles.
class TINF_ScreenKeys : public TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t color) const override
    {
        return TPDF_ObjectKey(2, static_cast<uint16_t>(spec.GetKind()), color,
                              static_cast<uint16_t>(spec.GetScreenID()), static_cast<uint16_t>(spec.GetCalibrationID()),
                              TPDF_ObjectKey::PackAngles(spec.GetAngles()));
    }
};

inline TPDF_ObjectKeyMaker TINF_ScreenKeyMaker()
{
    return TPDF_ObjectKeyMaker(new TINF_ScreenKeys());
}

// The content of a page of 200 x 200: a small cyan square on a yellow one,
// each marked with its object identifier: the smallest page that traps.
inline std::string TINF_TwoSquaresPage()
{
    return "/VAXO_o1 BMC 0 0 1 0 k 40 40 120 120 re f EMC\n/VAXO_o2 BMC 1 0 0 0 k 80 80 40 40 re f EMC\n";
}

// One page (object 3) with the given extra page entries, its content in
// object 4 and any further objects from 5 on.
inline std::string TINF_OnePagePdf(const std::string& pageEntries, const std::string& content,
                                   const std::vector<std::string>& more = {})
{
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] " + pageEntries + " >>",
        VX_PdfStream("", content),
    };
    bodies.insert(bodies.end(), more.begin(), more.end());
    return VX_MakePdf(bodies);
}

// The page's elements as the element parser reads them back.
inline std::vector<CPDE_Element> TINF_PageElements(const CPDF_Page& page)
{
    std::vector<CPDE_Element> elements;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next())
        elements.push_back(parser.Current());
    return elements;
}

// Runs the operation, which must refuse with TINF_Exception of the code
// before it writes anything into the results.
inline void TINF_ExpectRefusal(const GNRC_Operation& op, int code)
{
    TINF_OperationResults results;
    try {
        op.Execute(&results);
        ADD_FAILURE() << "no refusal";
    } catch (const TINF_Exception& e) {
        EXPECT_EQ(code, e.GetCode());
    }
    EXPECT_FALSE(results.HasAtom(TINF_KeyOpType));
}

class TINF_DocumentTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    VX_TempPath input{"tinf", ".pdf"};
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void TearDown() override
    {
        if (doc.IsValid())
            doc.Close();
    }

    void Open(const std::string& bytes)
    {
        input.Write(bytes);
        doc.Open(GFIL_FileSpec(input.Path()), COSF_OpenWritable, "");
    }
    CPDF_Page Page() const { return doc.GetPage(0); }

    // The list of page 0 with the page's own trapping details.
    TINF_DisplayList MakeList() const { return TINF_DisplayList(doc, 0, TPDF_ColorantDetails(Page(), nullptr), 1, 30.0); }
    // The same with empty trapping details, for pages without resources.
    TINF_DisplayList MakePlainList() const { return TINF_DisplayList(doc, 0, TPDF_ColorantDetails(nullptr), 1, 30.0); }

    static void Build(TINF_DisplayList& list, bool resetScreens = false)
    {
        CPDE_ElementParser source(list.GetPageObject(), CPDE_ElementParser::BuildAll);
        list.Build(&source, resetScreens, nullptr);
        ASSERT_TRUE(list.HasEngine());
    }

    // What a trap command does to the page: the page's elements followed by
    // the engine's traps become its new content, and the page records that
    // it has traps. Answers the number of traps.
    int32_t TrapRun(TINF_DisplayList& list) const
    {
        const CPDF_Page page = list.GetPageObject();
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
        const int32_t traps = list.TrapPage(parameters, rewriter, nullptr);
        rewriter.Finish();
        TPDF_PageTrapInfo(page).SetHasTraps(true);
        TPDF_UpdateDocumentTrapped(doc, true);
        return traps;
    }

    // Saves the document under a new name and has qpdf check it; null
    // when qpdf or python3 is missing. warnings: qpdf may warn (exit 3)
    // about a fixture that is odd on purpose.
    std::unique_ptr<VX_TempPath> Save(bool warnings = false)
    {
        if (!VX_HaveTool("qpdf") || !VX_HaveTool("python3"))
            return nullptr;
        auto saved = std::make_unique<VX_TempPath>("tinf", ".pdf");
        doc.SaveAs(GFIL_FileSpec(saved->Path()), 0);
        std::string check;
        const int status = VX_RunTool("qpdf --check '" + saved->Path() + "' 2>&1", &check);
        EXPECT_TRUE(status == 0 || (warnings && status == 3)) << check;
        return saved;
    }

    // qpdf's view of page 0 of each saved file (one line of JSON), each
    // followed by the document's "Trapped" on a line of its own.
    static std::vector<std::string> PageViews(const std::vector<const VX_TempPath*>& files, bool warnings = false)
    {
        std::vector<std::unique_ptr<VX_TempPath>> json;
        std::string arguments;
        for (const VX_TempPath* file : files) {
            json.push_back(std::make_unique<VX_TempPath>("tinf", ".json"));
            const int status = VX_RunTool("qpdf --json=2 --json-stream-data=inline --decode-level=generalized '" +
                                          file->Path() + "' '" + json.back()->Path() + "'");
            EXPECT_TRUE(status == 0 || (warnings && status == 3)) << file->Path();
            arguments += " '" + json.back()->Path() + "'";
        }
        VX_TempPath script("tinf", ".py");
        script.Write(kPageScript);
        std::string text;
        EXPECT_EQ(0, VX_RunTool("python3 '" + script.Path() + "'" + arguments, &text));
        std::vector<std::string> views;
        std::size_t at = 0;
        while (views.size() < files.size() && at < text.size()) {
            const std::size_t first = text.find('\n', at);
            const std::size_t second = text.find('\n', first + 1);
            views.push_back(text.substr(at, second - at));
            at = second + 1;
        }
        views.resize(files.size());
        return views;
    }

private:
    // Streams become their dictionary and decoded bytes; back references to
    // the page and the stream lengths and filters are left out, and an empty
    // annotation list counts as none.
    static constexpr const char* kPageScript = R"(import base64, json, sys
objs = {}
SKIP = {"/Length", "/Filter", "/DecodeParms", "/Parent", "/P"}
def canon(v, seen):
    if isinstance(v, str) and v.endswith(" R") and ("obj:" + v) in objs:
        if v in seen:
            return "<loop>"
        seen = seen | {v}
        o = objs["obj:" + v]
        if "stream" in o:
            s = o["stream"]
            return {"dict": canon(s["dict"], seen), "data": base64.b64decode(s.get("data", "")).hex()}
        return canon(o["value"], seen)
    if isinstance(v, dict):
        return {k: canon(x, seen) for k, x in sorted(v.items()) if k not in SKIP}
    if isinstance(v, list):
        return [canon(x, seen) for x in v]
    return v
for name in sys.argv[1:]:
    doc = json.load(open(name))
    objs = doc["qpdf"][1]
    page = canon(doc["pages"][0]["object"], set())
    if page.get("/Annots") == []:
        del page["/Annots"]
    info = canon(objs["trailer"]["value"].get("/Info", {}), set()) or {}
    print(json.dumps(page, sort_keys=True))
    print(info.get("/Trapped"))
)";
};
