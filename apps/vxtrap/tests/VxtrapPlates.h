#pragma once

// The plates a trap-quality measure reads from a page before and after
// trapping: Ghostscript's process plates and MuPDF's CMYK drawing, shared by
// the tests on manual pages and by their generated fixtures.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/VX_Tiffsep.h"
#include "testsupport/VX_Tools.h"
#include "testsupport/VX_TrapEffect.h"

// Process plates of page 1 at DPI (144 as the trap-quality check separates
// pages, 720 as it draws them finer).
inline bool Separate144(const std::filesystem::path& pdf, VX_Plates& plates, int dpi = 144)
{
    const auto tiffsep = VX_TiffsepPlates(pdf.string(), dpi);
    plates = VX_Plates{};
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"}) {
        const auto plate = tiffsep.find(name);
        if (plate == tiffsep.end() || (!plates.ink.empty() && (plate->second.width != plates.width ||
                                                               plate->second.height != plates.height)))
            return false;
        plates.width = plate->second.width;
        plates.height = plate->second.height;
        std::vector<unsigned char> ink = plate->second.gray;
        for (unsigned char& v : ink)
            v = static_cast<unsigned char>(255 - v);
        plates.ink.push_back(std::move(ink));
    }
    return true;
}

// MuPDF's CMYK drawing of page 1 at 144 dpi, without anti-aliasing, written
// beside PDF as <stem>-mupdf.pam; its bytes.
inline std::string MupdfCmyk(const std::filesystem::path& pdf)
{
    const std::filesystem::path out = pdf.parent_path() / (pdf.stem().string() + "-mupdf.pam");
    VX_RunTool("mutool draw -q -c cmyk -A 0 -r 144 -o '" + out.string() + "' '" + pdf.string() + "' 1 >/dev/null 2>&1");
    std::ifstream in(out, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The trap effect of AFTER on BEFORE, as the trap-quality check measures a
// page: plates at 144 dpi under Ghostscript, a trap width of 2 px, with
// MuPDF's drawings of both pages beside them.
inline bool MeasureTrappedPage(const std::filesystem::path& before, const std::filesystem::path& after,
                               VX_TrapEffect& effect)
{
    VX_Plates plates0, plates1, other0, other1;
    if (!Separate144(before, plates0) || !Separate144(after, plates1))
        return false;
    MupdfCmyk(before);
    MupdfCmyk(after);
    const auto pam = [](const std::filesystem::path& pdf) {
        return (pdf.parent_path() / (pdf.stem().string() + "-mupdf.pam")).string();
    };
    if (!VX_ReadCmykPam(pam(before), other0) || !VX_ReadCmykPam(pam(after), other1))
        return false;
    effect = VX_MeasureTrapEffect(plates0, plates1, 2, nullptr, 1, &other0, &other1);
    return true;
}
