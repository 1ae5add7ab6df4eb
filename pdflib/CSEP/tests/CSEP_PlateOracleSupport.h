#pragma once
// Reading one plate of a separated file next to Ghostscript's separation of
// the same ink, for the oracle tests of the separators.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Tools.h"

// Separates the composite file with Ghostscript's tiffsep device at 36 dpi:
// the composite goes to `separations` (a .tif path), each ink's plate
// beside it as "<separations without .tif>(<ink>).tif". A fatal failure
// when Ghostscript fails; call it under ASSERT_NO_FATAL_FAILURE.
// Options are passed on to Ghostscript (such as -dUseFastColor=true, which
// converts RGB with the page's own black generation and undercolour removal).
inline void CSEP_RunGhostscriptSeparations(const std::string& compositePath, const std::string& separations,
                                           const std::string& options = "")
{
    std::string output;
    ASSERT_EQ(VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r36 -sCompression=none " + options +
                         " -sOutputFile='" + separations + "' '" + compositePath + "' 2>&1",
                         &output),
              0)
        << output;
}

// Renders page `page` (from 1) of the plates file in gray at 36 dpi with
// poppler, and reads the tiffsep separation `separationPath` (whose file it
// removes). A fatal failure when either cannot be read or their sizes
// differ; call it under ASSERT_NO_FATAL_FAILURE.
inline void CSEP_ReadPlateAndSeparation(const std::string& platesPath, int page, const std::string& separationPath,
                                        int& width, int& height, std::vector<unsigned char>& plate,
                                        std::vector<unsigned char>& separation)
{
    std::string output;
    VX_TempPath gray("csep", ".pgm");
    const std::string stem = gray.Path().substr(0, gray.Path().size() - 4);
    ASSERT_EQ(VX_RunTool("pdftoppm -gray -aa no -aaVector no -r 36 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                         " -singlefile '" + platesPath + "' '" + stem + "' 2>&1", &output),
              0)
        << output;
    int sepWidth = 0, sepHeight = 0;
    ASSERT_TRUE(VX_ReadPgm(gray.Path(), width, height, plate));
    ASSERT_TRUE(VX_ReadGrayTiff(separationPath, sepWidth, sepHeight, separation)) << separationPath;
    std::remove(separationPath.c_str());
    ASSERT_EQ(width, sepWidth);
    ASSERT_EQ(height, sepHeight);
}

// Renders page `page` (from 1) of the plates file in gray at 36 dpi with
// MuPDF. A fatal failure when it cannot; call it under ASSERT_NO_FATAL_FAILURE.
inline void CSEP_RenderPlateWithMuPDF(const std::string& platesPath, int page, int& width, int& height,
                                      std::vector<unsigned char>& plate)
{
    std::string output;
    VX_TempPath gray("csep", ".pgm");
    ASSERT_EQ(VX_RunTool("mutool draw -q -r 36 -c gray -o '" + gray.Path() + "' '" + platesPath + "' " +
                         std::to_string(page) + " 2>&1", &output),
              0)
        << output;
    ASSERT_TRUE(VX_ReadPgm(gray.Path(), width, height, plate)) << output;
}
