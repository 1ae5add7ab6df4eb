#pragma once
// What the tests that drive the plug-in from vxhost's command line share: a
// per-test folder, a run of vxhost with the plug-in saving a copy, a page of a
// cyan square over a yellow one, Ghostscript's plates of a page and what qpdf
// reads of the page's trap information and content.

#include <gtest/gtest.h>

#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

struct TRPR_HostRun
{
    int status = 0;
    std::string err;       // standard error without the progress lines
    std::string progress;  // the progress lines ("Trapping Page: 40%")
    bool saved = false;
    std::string json;  // qpdf --json of the saved copy
};

class TRPR_OperatorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps runs of the suite from two trees apart.
        folder = testing::TempDir() + "trpr-operator-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // vxhost with the plug-in (plugin, else the built one) on the sample (or
    // on input), saving a copy; config: the configuration folder
    // (XDG_CONFIG_HOME); cwd, when set, the folder it runs in.
    TRPR_HostRun Host(const std::string& arguments, const std::string& config = "", const std::string& input = "",
                      const std::string& plugin = "")
    {
        TRPR_HostRun run;
        const std::string out = folder + "/out.pdf";
        const std::string errFile = folder + "/err.txt";
        std::filesystem::remove(out);
        const std::string sample =
            input.empty() ? std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf" : input;
        // The sanitizer's list of suppressions used would follow the program's own lines.
        run.status = VX_RunTool((cwd.empty() ? std::string() : "cd '" + cwd + "' && ") +
                                    "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                                    (config.empty() ? folder + "/config" : config) + " " TRPR_VXHOST " --plugin " +
                                    (plugin.empty() ? std::string(TRPR_TRAPWRIGHT_PLUGIN) : plugin) + " " + sample +
                                    " " + arguments + " --save " + out + " 2>" + errFile + " >/dev/null",
                                nullptr);
        run.err = VX_ReadHostErrors(errFile, &run.progress);
        run.saved = std::filesystem::exists(out);
        if (run.saved)
            VX_RunTool("qpdf --json=2 --json-key=qpdf " + out, &run.json);
        return run;
    }

    std::string folder;
    std::string cwd;
};

inline const std::string kTRPR_TrapEditor = "--button VAXO:TRPR_TrapEditorToolButton ";

// What a trapped page carries: its trap information and the document's trapped state.
inline bool TRPR_Trapped(const TRPR_HostRun& run)
{
    return run.json.find("\"/VAXO_Tools\"") != std::string::npos &&
           run.json.find("\"/Trapped\": \"/True\"") != std::string::npos;
}

// A page of 200 x 200 points holding content, with the resource entries given.
inline std::string TRPR_OnePagePdf(const std::string& content, const std::string& resources = "")
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << " +
                           resources + " >> >>",
                       VX_PdfStream("", content)});
}

// A cyan square of 40 points in the middle of a yellow one of 120: at 288 dpi
// the cyan square covers pixels 320..479 both ways, 4 pixels a point.
inline constexpr char kTRPR_Squares[] = "0 0 1 0 k 40 40 120 120 re f\n1 0 0 0 k 80 80 40 40 re f\n";

using TRPR_Plates = std::map<std::string, std::vector<unsigned char>>;

// Ghostscript's plates of page 1 at 288 dpi without anti-aliasing, by ink
// (255 no ink, rows from the top); empty when gs fails.
inline TRPR_Plates TRPR_PlatesOf(const std::string& pdf, const std::string& folder)
{
    TRPR_Plates plates;
    std::filesystem::create_directories(folder);
    if (VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r288 -dGraphicsAlphaBits=1 "
                   "-dTextAlphaBits=1 -o '" +
                   folder + "/p.tif' '" + pdf + "' >/dev/null 2>&1") == 0)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            const std::string name = entry.path().filename().string();
            int width = 0;
            int height = 0;
            std::vector<unsigned char> gray;
            if (name.rfind("p(", 0) == 0 && VX_ReadGrayTiff(entry.path().string(), width, height, gray) &&
                width == 800 && height == 800)
                plates[name.substr(2, name.size() - 7)] = gray;
        }
    std::filesystem::remove_all(folder);
    return plates;
}

// A value of the page's trapping information as qpdf reads it: the keys
// from "TrapInfo" down (such as {"TP", "TRAPPARAMS", "TW"}), each value
// direct or by reference; "null" when there is none.
inline std::string TRPR_TrapInfoValue(const std::string& pdf, const std::vector<std::string>& keys)
{
    std::string path = " | .[\"/VAXO_Tools\"] | deref | .[\"/TrapInfo\"] | deref";
    for (const std::string& key : keys)
        path += " | .[\"/" + key + "\"] | deref";
    std::string out;
    VX_RunTool("qpdf --json=2 --json-key=qpdf '" + pdf +
                   "' | jq -c '.qpdf[1] as $o | def deref: if type == \"string\" and test(\"^[0-9]+ [0-9]+ R$\")"
                   " then $o[\"obj:\" + .].value else . end;"
                   " [$o[] | .value | objects | select(.[\"/Type\"] == \"/Page\")][0]" +
                   path + "'",
               &out);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The width of the trap set the page's trapping information holds; -1 when there is none.
inline double TRPR_TrapWidth(const std::string& pdf)
{
    const std::string width = TRPR_TrapInfoValue(pdf, {"TP", "TRAPPARAMS", "TW"});
    return width.empty() || width == "null" ? -1 : std::stod(width);
}

// How far a pixel of the 800 x 800 plates lies inside the cyan square's edge
// (0 on its outermost row of pixels, below 0 outside).
inline int TRPR_InsideCyan(int x, int y) { return std::min(std::min(x - 320, 479 - x), std::min(y - 320, 479 - y)); }

// Where the yellow plate of out gained ink against in's: pixels outside a
// band of the width (in pixels) inside the cyan square's edge, and pixels of
// the band one pixel narrower that did not gain. Ink lost anywhere counts as
// stray.
struct TRPR_Band
{
    int stray = 0;
    int missing = 0;
};
inline TRPR_Band TRPR_YellowBand(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after,
                                 int band)
{
    TRPR_Band result;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
            const int inside = TRPR_InsideCyan(x, y);
            const bool gained = after[i] < before[i];
            result.stray += (gained && (inside < 0 || inside > band)) || after[i] > before[i] ? 1 : 0;
            result.missing += !gained && inside >= 0 && inside < band - 1 ? 1 : 0;
        }
    return result;
}

// The bytes of page 1's content streams as qpdf writes them in QDF form.
inline std::string TRPR_PageContents(const std::string& pdf)
{
    std::string qdf;
    VX_RunTool("qpdf --qdf --object-streams=disable '" + pdf + "' -", &qdf);
    std::string contents;
    for (std::size_t at = qdf.find("%% Contents for page 1"); at != std::string::npos;
         at = qdf.find("%% Contents for page 1", at + 1))
    {
        const std::size_t begin = qdf.find("\nstream\n", at);
        const std::size_t end = qdf.find("endstream", begin);
        if (begin == std::string::npos || end == std::string::npos)
            break;
        contents += qdf.substr(begin + 8, end - begin - 8);
    }
    return contents;
}
