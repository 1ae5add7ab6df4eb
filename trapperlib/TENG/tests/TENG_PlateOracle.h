#pragma once
// Outside tools as the oracle of pages the engine writes: a page rewritten
// with its own elements followed by added ones (traps, rendered blends), the
// file checked by qpdf, and its plates drawn by Ghostscript's tiffsep device
// (one 8-bit separation file per plate, read with libtiff) and by MuPDF in
// CMYK (a PAM of four channels). Plates are ink amounts 0..1 per pixel, rows
// from the top. The renderings live in a temporary folder that goes with the
// oracle object.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <tiffio.h>

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Tools.h"

namespace teng_plate_oracle {

// Per pixel, the amount of ink of one plate (0..1), rows from the top.
using Plate = std::vector<double>;

// The first of qpdf, gs and mutool that is not installed; empty when all are.
inline std::string MissingTool()
{
    for (const char* tool : {"qpdf", "gs", "mutool"})
        if (!VX_HaveTool(tool))
            return tool;
    return "";
}

// Adds the elements of a page after its own: the page's elements in
// painting order, its document and its resources (for new names).
using PageWriter = std::function<void(CPDF_Doc& doc, const std::vector<CPDE_Element>& elements,
                                      CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& added)>;

// Opens input, rewrites page i with writers[i]'s additions after its own
// elements (the resources are the last element's), saves as output.
inline void RewritePages(const std::string& input, const std::string& output, const std::vector<PageWriter>& writers)
{
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
    for (uint32_t i = 0; i < doc.GetPageCount() && i < writers.size(); ++i) {
        const CPDF_Page page = doc.GetPage(i);
        std::vector<CPDE_Element> elements;
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        while (parser.Next())
            elements.push_back(parser.Current());
        ASSERT_FALSE(elements.empty());
        CPDF_ResourcesDict resources = elements.back().GetResources();
        std::vector<CPDE_Element> added;
        writers[i](doc, elements, resources, added);
        ASSERT_FALSE(added.empty());
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(),
                                      CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
        for (CPDE_Element& e : elements)
            rewriter.ProcessElement(e);
        for (CPDE_Element& e : added)
            rewriter.ProcessElement(e);
        rewriter.Finish();
    }
    doc.SaveAs(GFIL_FileSpec(output), 0);
    doc.Close();
}

// One plate of a tiffsep separation file (8-bit gray, 255 for no ink) of
// size x size pixels; empty when the file is missing or of another form.
inline Plate ReadSeparation(const std::string& path, int size)
{
    Plate plate;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return plate;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (width == static_cast<uint32_t>(size) && height == static_cast<uint32_t>(size) && bits == 8 && samples == 1) {
        std::vector<uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
        for (uint32_t y = 0; y < height; ++y) {
            TIFFReadScanline(tiff, row.data(), y, 0);
            for (uint32_t x = 0; x < width; ++x)
                plate.push_back(1.0 - row[x] / 255.0);
        }
    }
    TIFFClose(tiff);
    return plate;
}

// The four plates of a CMYK PAM of size x size pixels; none when the file
// is of another form.
inline std::vector<Plate> ReadCmykPam(const std::string& path, int size)
{
    int width = 0, height = 0, depth = 0;
    std::vector<unsigned char> pixels;
    std::vector<Plate> plates;
    if (!VX_ReadPam(path, width, height, depth, pixels) || width != size || height != size || depth < 4)
        return plates;
    plates.assign(4, Plate(static_cast<std::size_t>(width * height)));
    for (int p = 0; p < width * height; ++p)
        for (int k = 0; k < 4; ++k)
            plates[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)] =
                pixels[static_cast<std::size_t>(p * depth + k)] / 255.0;
    return plates;
}

// The renderings of one PDF file at 72 dpi without anti-aliasing, pages of
// size x size points.
class Renderings
{
public:
    Renderings(const std::string& pdf, int size)
        : m_Pdf(pdf), m_Size(size), m_Dir(testing::TempDir() + "teng_plates_" + std::to_string(getpid()))
    {
        VX_RunTool("mkdir -p '" + m_Dir + "'");
    }
    ~Renderings() { VX_RunTool("rm -rf '" + m_Dir + "'"); }
    Renderings(const Renderings&) = delete;
    Renderings& operator=(const Renderings&) = delete;

    // qpdf --check; 0 when the file passes.
    int Check(std::string& report) const { return VX_RunTool("qpdf --check '" + m_Pdf + "' 2>&1", &report); }
    // Ghostscript's tiffsep over every page; 0 on success.
    int Separate(std::string& report) const
    {
        return VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 -dGraphicAlphaBits=1 "
                          "-dTextAlphaBits=1 -o '" +
                              m_Dir + "/p%d.tif' '" + m_Pdf + "' 2>&1",
                          &report);
    }
    // The separation of a plate (Cyan, Magenta, Yellow, Black or a spot
    // name) on a page counted from 1.
    Plate Separation(int page, const std::string& name) const
    {
        return ReadSeparation(m_Dir + "/p" + std::to_string(page) + "(" + name + ").tif", m_Size);
    }
    // MuPDF in CMYK over every page; 0 on success.
    int DrawCmyk(std::string& report) const
    {
        return VX_RunTool("mutool draw -q -A 0 -r 72 -c cmyk -o '" + m_Dir + "/m%d.pam' '" + m_Pdf + "' 2>&1",
                          &report);
    }
    std::vector<Plate> Cmyk(int page) const
    {
        return ReadCmykPam(m_Dir + "/m" + std::to_string(page) + ".pam", m_Size);
    }

private:
    std::string m_Pdf;
    int m_Size;
    std::string m_Dir;
};

}  // namespace teng_plate_oracle
