#pragma once
// What the tests that drive the plug-in from vxhost's command line share: a
// per-test folder, one vxhost run over a document that saves a copy, small
// generated pages, and what the independent tools read from the saved copy
// (Ghostscript's plates, qpdf's QDF content, the trapping width by jq).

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
    std::string err;  // standard error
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
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(getpid());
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

    // vxhost with the plug-in on the sample (or on input), saving a copy to
    // out.pdf (or to out); config: the configuration folder (XDG_CONFIG_HOME).
    TRPR_HostRun Host(const std::string& arguments, const std::string& config = "", const std::string& input = "",
                      const std::string& out = "")
    {
        TRPR_HostRun run;
        const std::string copy = out.empty() ? folder + "/out.pdf" : out;
        const std::string errFile = folder + "/err.txt";
        std::filesystem::remove(copy);
        const std::string sample =
            input.empty() ? std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf" : input;
        // The sanitizer's list of suppressions used would follow the program's own lines.
        run.status = VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                                    (config.empty() ? folder + "/config" : config) + " " TRPR_VXHOST
                                    " --plugin " TRPR_TRAPWRIGHT_PLUGIN " " +
                                    sample + " " + arguments + " --save " + copy + " 2>" + errFile + " >/dev/null",
                                nullptr);
        run.err = VX_ReadHostErrors(errFile);
        run.saved = std::filesystem::exists(copy);
        if (run.saved)
            VX_RunTool("qpdf --json=2 --json-key=qpdf " + copy, &run.json);
        return run;
    }

    std::string folder;
};

// The tool button that starts the trap editor.
inline const std::string TRPR_kEditorButton = "--button VAXO:TRPR_TrapEditorToolButton ";

// A page of 200 x 200 points holding content.
inline std::string TRPR_OnePagePdf(const std::string& content)
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> >>",
                       VX_PdfStream("", content)});
}

// Ghostscript's plates of page 1 of a 200 x 200 point page at 288 dpi without
// anti-aliasing, by ink (255 no ink, rows from the top, 800 x 800); empty
// when gs fails.
inline std::map<std::string, std::vector<unsigned char>> TRPR_Plates(const std::string& pdf,
                                                                      const std::string& folder)
{
    std::map<std::string, std::vector<unsigned char>> plates;
    std::filesystem::create_directories(folder);
    if (VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r288 -dGraphicsAlphaBits=1 "
                   "-dTextAlphaBits=1 -o '" + folder + "/p.tif' '" + pdf + "' >/dev/null 2>&1") == 0)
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

// The width of the trap set the page's trapping information holds, as qpdf
// reads it; -1 when there is none.
inline double TRPR_TrapWidth(const std::string& pdf)
{
    std::string out;
    // The page's tools dictionary, direct or by reference.
    VX_RunTool("qpdf --json=2 --json-key=qpdf '" + pdf +
                   "' | jq -r '.qpdf[1] as $o | [$o[] | .value | objects | select(.[\"/Type\"] == \"/Page\")][0]"
                   " | .[\"/VAXO_Tools\"] | (if type == \"string\" then $o[\"obj:\" + .].value else . end)"
                   " | .[\"/TrapInfo\"][\"/TP\"][\"/TRAPPARAMS\"][\"/TW\"] // -1'",
               &out);
    return out.empty() ? -1 : std::stod(out);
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
