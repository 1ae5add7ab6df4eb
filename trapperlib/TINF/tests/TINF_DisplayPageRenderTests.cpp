// The display pages of a trapped page as independent renderers draw them:
// Ghostscript's tiffsep device for the base pages (plate for plate against
// the page the display-list operation left before trapping), poppler's
// pdftoppm for the overlay (only the grey levels of the level tables, the
// trap highlights exactly where the traps paint), qpdf for every private
// document saved, and the temporary folder empty once they are released.

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include <map>
#include <set>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_CreateBasePageOp.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TINF/TINF_TrapOp.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"
#include "testsupport/VX_Ppm.h"

namespace {

using Flag = TPDF_DisplayOptions::Flag;
using Plates = std::map<std::string, std::vector<unsigned char>>;

// A cyan square on a yellow one, a black text over a grey tint, and a band
// of the spot colour Gold across a process fill; the band overprints, so
// that the plates under it keep the fill.
std::string RenderPagePdf()
{
    return TINF_OnePagePdf(
        "/Contents 4 0 R /Resources << /Font << /F1 5 0 R >> /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK 6 0 R] "
        ">> /ExtGState << /OP 7 0 R >> >>",
        "0 0 1 0 k 20 20 160 160 re f\n"
        "1 0 0 0 k 40 110 50 50 re f\n"
        "0 0 0 0.3 k 100 110 70 50 re f\n"
        "BT /F1 28 Tf 0 0 0 1 k 105 125 Td (AB) Tj ET\n"
        "0.6 0.6 0 0 k 30 30 140 60 re f\n"
        "q /OP gs /CS0 cs 1 scn 20 50 160 20 re f Q\n",
        {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.3 1 0] /N 1 >>",
         "<< /Type /ExtGState /OP true /op true /OPM 1 >>"});
}

std::string SavedPath(const CPDF_Doc& doc)
{
    const std::wstring wide = GFIL_FileSpecToPath(doc.GetImpl()->GetFileSpec());
    return std::string(wide.begin(), wide.end());
}

// A folder of its own under /tmp, removed with what it holds.
class ScratchDir {
public:
    ScratchDir()
    {
        char name[] = "/tmp/tinf_render_XXXXXX";
        m_Path = mkdtemp(name) ? name : "";
    }
    ~ScratchDir() { VX_RunTool("rm -rf '" + m_Path + "'"); }
    const std::string& Path() const { return m_Path; }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(m_Path.c_str())) {
            while (const dirent* entry = readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }

private:
    std::string m_Path;
};

// The plates of page 1 as tiffsep separates them at 72 dpi without
// anti-aliasing, by colorant name (8-bit, 255 no ink).
Plates Separate(const std::string& pdf)
{
    const ScratchDir out;
    std::string report;
    EXPECT_EQ(0, VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r72 "
                            "-dGraphicAlphaBits=1 -dTextAlphaBits=1 -o '" + out.Path() + "/p.tif' '" + pdf + "' 2>&1",
                            &report))
        << report;
    Plates plates;
    for (const std::string& name : out.Files()) {
        if (name.rfind("p(", 0) != 0)
            continue;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> gray;
        EXPECT_TRUE(VX_ReadGrayTiff(out.Path() + "/" + name, width, height, gray)) << name;
        plates[name.substr(2, name.size() - 7)] = gray;
    }
    return plates;
}

// pdftoppm's grey rendering at 72 dpi without anti-aliasing.
std::vector<unsigned char> Gray(const std::string& pdf)
{
    const ScratchDir out;
    std::string report;
    EXPECT_EQ(0, VX_RunTool("pdftoppm -gray -aa no -aaVector no -r 72 -singlefile '" + pdf + "' '" + out.Path() +
                                "/g' 2>&1",
                            &report))
        << report;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> gray;
    EXPECT_TRUE(VX_ReadPgm(out.Path() + "/g.pgm", width, height, gray));
    return gray;
}

bool Blank(const std::vector<unsigned char>& plate)
{
    return std::all_of(plate.begin(), plate.end(), [](unsigned char v) { return v == 255; });
}

std::size_t Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

class TINF_DisplayPageRenderTest : public TINF_DocumentTest {
protected:
    bool CreateBasePage(const TINF_DisplayList& list, std::initializer_list<Flag> flags,
                        TPDF_DisplayPageReference& reference)
    {
        TPDF_DisplayOptions options;
        for (Flag f : flags)
            options.Set(f);
        GNRC_Operation op(new TINF_CreateBasePageOp("Preparing Display Page", L"Stop", &list, &options, &reference));
        return op.Execute(nullptr);
    }
};

TEST_F(TINF_DisplayPageRenderTest, DisplayPagesOfATrappedPageRenderAsTheirSources)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("pdftoppm") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "ghostscript, poppler-utils or qpdf not installed";
    const VX_TempPath untrapped("tinf_render", ".pdf");
    const VX_TempPath trapsAlone("tinf_render", ".pdf");

    // Every private document goes to a temporary folder of its own.
    const ScratchDir privateDir;
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", privateDir.Path().c_str(), 1);
    struct RestoreTmp {
        const std::string& value;
        bool had;
        ~RestoreTmp()
        {
            if (had)
                setenv("TMPDIR", value.c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    } restore{savedTmp, oldTmp != nullptr};

    Open(RenderPagePdf());
    std::vector<unsigned char> trapPixels;
    {
        TINF_DisplayList list = MakeList();
        TPDF_DisplayPageReference analysed;
        {
            TPDF_DisplayOptions hidden;
            hidden.Set(Flag::TrapsHidden);
            GNRC_Operation op(new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", &list, &hidden, &analysed,
                                                           TINF_PageWriteSettings(), 0));
            ASSERT_TRUE(op.Execute(nullptr));
        }
        ASSERT_TRUE(list.HasEngine());
        doc.SaveAs(GFIL_FileSpec(untrapped.Path()), 0);

        // Gold typed "Transparent" in the details: the base page without it.
        TPDF_ColorantDetails details(Page(), nullptr);
        ASSERT_TRUE(details.HasColorant("Gold"));
        TPDF_DeviceColorant gold = details.FindColorant("Gold");
        gold.SetColorantType(0);
        details.AddColorant(gold);
        const TINF_DisplayList transparentGold(doc, 0, details, 1, 30.0);
        TPDF_DisplayPageReference withoutGold;
        ASSERT_TRUE(CreateBasePage(transparentGold, {Flag::TransparentObjectsHidden}, withoutGold));

        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(4.0);
        TPDF_DisplayPageReference trappedBase;
        CPDF_Doc overlay = CPDF_NewPDFLDoc();
        overlay.Create();
        TPDF_PageReference overlayReference;
        {
            GNRC_Operation op(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, nullptr, &trappedBase,
                                              overlay, 0, &overlayReference, TINF_PageWriteSettings()));
            ASSERT_TRUE(op.Execute(nullptr));
        }
        overlay.Close();

        // The trap paths alone, in black, on a page of their own.
        std::size_t trapCount = 0;
        {
            CPDF_Doc alone = CPDF_NewPDFLDoc();
            alone.Create();
            const std::unique_ptr<CPDE_ContentRewriter> writer = TINF_OverlayUtils::PreparePage(list, alone, 0);
            CPDE_ElementParser parser(Page(), CPDE_ElementParser::BuildAll);
            while (parser.Next()) {
                CPDE_Element e = parser.Current();
                if (!TPDF_HasTrapTag(e) || e.GetKind() != CPDE_EK_Path)
                    continue;
                ++trapCount;
                CPDF_GraphicsState state = e.GetGraphicsState();
                state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceGray());
                state.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceGray());
                state.SetFillColor(CPDF_Color(std::vector<double>{0.0}));
                state.SetStrokeColor(CPDF_Color(std::vector<double>{0.0}));
                e.SetGraphicsState(state);
                writer->ProcessElement(e);
            }
            writer->Finish();
            alone.SaveAs(GFIL_FileSpec(trapsAlone.Path()), 0);
            alone.Close();
        }
        ASSERT_GT(trapCount, 0u);
        trapPixels = Gray(trapsAlone.Path());

        TPDF_DisplayPageReference trapsHidden;
        ASSERT_TRUE(CreateBasePage(list, {Flag::TrapsHidden}, trapsHidden));
        TPDF_DisplayPageReference highlights;
        ASSERT_TRUE(CreateBasePage(list, {Flag::OverprintedObjectsHighlighted, Flag::TrapsHighlighted}, highlights));

        // qpdf passes every private document saved.
        for (const CPDF_Doc& saved : {withoutGold.GetDoc(), trapsHidden.GetDoc(), highlights.GetSource().GetDoc()}) {
            std::string report;
            EXPECT_EQ(0, VX_RunTool("qpdf --check '" + SavedPath(saved) + "' 2>&1", &report)) << report;
        }

        // Traps hidden: plate for plate the page before trapping.
        const Plates source = Separate(untrapped.Path());
        ASSERT_EQ(5u, source.size()) << "four process plates and Gold";
        const Plates hiddenTraps = Separate(SavedPath(trapsHidden.GetDoc()));
        ASSERT_EQ(source.size(), hiddenTraps.size());
        for (const auto& [name, plate] : source) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(hiddenTraps.count(name));
            EXPECT_EQ(0u, Differing(plate, hiddenTraps.at(name)));
        }

        // Gold hidden: no Gold ink, every other plate as the page's.
        const Plates hiddenGold = Separate(SavedPath(withoutGold.GetDoc()));
        EXPECT_TRUE(!hiddenGold.count("Gold") || Blank(hiddenGold.at("Gold")));
        EXPECT_FALSE(Blank(source.at("Gold")));
        for (const auto& [name, plate] : source) {
            if (name == "Gold")
                continue;
            SCOPED_TRACE(name);
            ASSERT_TRUE(hiddenGold.count(name));
            EXPECT_EQ(0u, Differing(plate, hiddenGold.at(name)));
        }

        // The overlay: only the tables' grey levels, the trap highlights
        // (light grey 213) exactly where the traps paint.
        const std::set<int> levels = {32, 96, 160, 224, 42, 128, 213, 21, 64, 106, 149, 192, 234, 255};
        const std::vector<unsigned char> shown = Gray(SavedPath(highlights.GetSource().GetDoc()));
        ASSERT_EQ(trapPixels.size(), shown.size());
        std::size_t misplaced = 0;
        std::size_t highlighted = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(levels.count(shown[i])) << "grey " << int(shown[i]) << " at " << i;
            if (levels.count(shown[i]) == 0)
                break;
            highlighted += shown[i] == 213 ? 1 : 0;
            misplaced += (shown[i] == 213) != (trapPixels[i] != 255) ? 1 : 0;
        }
        EXPECT_GT(highlighted, 0u);
        EXPECT_EQ(0u, misplaced);
    }

    // Released with their documents, the private pages leave no file behind.
    EXPECT_EQ(std::vector<std::string>(), privateDir.Files());
}

} // namespace
