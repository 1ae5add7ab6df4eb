// Rewritten pages look exactly like the originals. Every page of a generated
// corpus (all paint and clip operators, deep clip nesting, text in all render
// modes with standard and embedded fonts, images with masks, inline images,
// forms, shadings, marks across q/Q and BT/ET, tiling patterns, Type 3 text)
// and of a PDF that Ghostscript makes from PostScript is parsed into
// elements and rewritten: as is, through the blend detector in mode 2, and
// with forms, Type 3 text and patterns flattened. pdftoppm and mutool render
// original and rewrite, which must agree pixel for pixel; flattened patterns
// and Type 3 glyphs may differ on cell and glyph edges, and the number of
// such pixels is printed; where a page says so, those edges may move by a
// pixel and nothing else may differ. qpdf checks every output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_StreamBytes.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

// A PDF of the objects, numbered from 1, with the first as the catalog.
std::string MakePdf(const std::vector<std::string>& objects)
{
    return VX_MakePdf(objects, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The Type 1 font program of a URW font as a FontFile stream: clear text,
// encrypted part and trailer with their lengths; empty when not installed.
std::string EmbeddedFontFile(const std::string& path)
{
    const std::string font = ReadFile(path);
    const size_t eexec = font.find("eexec");
    const size_t trailer = font.find(std::string(64, '0'), eexec);
    if (font.empty() || eexec == std::string::npos || trailer == std::string::npos)
        return std::string();
    size_t clear = eexec + 5;
    while (clear < font.size() && (font[clear] == '\r' || font[clear] == '\n'))
        ++clear;
    size_t encryptedEnd = trailer;
    while (encryptedEnd > clear && (font[encryptedEnd - 1] == '\r' || font[encryptedEnd - 1] == '\n'))
        --encryptedEnd;
    return VX_PdfStream("/Length1 " + std::to_string(clear) + " /Length2 " + std::to_string(encryptedEnd - clear) +
                      " /Length3 " + std::to_string(font.size() - encryptedEnd),
                  font);
}

// Renderers whose pictures of a page may differ on edges once the page is
// flattened: tiling-pattern cells and Type 3 glyphs become clipped content
// for both; mutool also draws a form's content on its box edges unlike the
// same content inline (a page holding only "q 1 0 0 1 10 10 cm /Fm1 Do Q"
// with the form filling its box differs from the fill written in place in
// 293 pixels at 150 dpi), so flattened forms may differ there under mutool.
// kWithinAPixel: the edges that differ moved by a pixel at most, and nothing
// else differs (StrayPixels).
enum : int { kExact = 0, kPdftoppmEdges = 1, kMutoolEdges = 2, kWithinAPixel = 4 };

// The generated corpus: five pages of 200 x 200 points, with the renderers
// that may differ on each once flattened.
std::pair<std::string, std::vector<int>> Corpus()
{
    const std::string paths =
        "1 0 0 rg 10 10 40 40 re f 0 0 1 RG 3 w 60 10 40 40 re S "
        "0 0.6 0 rg 110 10 m 150 10 l 130 50 l h F 0.5 g 160 10 m 190 10 l 175 50 l s "
        "1 1 0 rg 0 0 0 RG 10 60 m 50 60 l 20 100 l 30 55 l 45 100 l h f* "
        "60 60 m 100 60 l 70 100 l 80 55 l 95 100 l h B* 110 60 m 150 60 l 130 100 l b "
        "160 60 m 195 60 l 165 100 l 170 55 l 185 100 l b* 0 0 1 rg 10 110 20 20 re B 35 110 20 20 re n "
        "q 60 110 30 30 re W n 1 0 1 rg 50 100 60 60 re f Q "
        "q 100 110 m 140 110 l 110 150 l 120 105 l 135 150 l h W* n 0 1 1 rg 95 100 50 60 re f Q "
        "q [4 2] 0 d 1 J 1 j 2 w 150 110 m 190 150 l S Q "
        "q 1 0 0 1 0 150 cm ";
    std::string nested;
    for (int level = 0; level < 12; ++level)
        nested += "q " + std::to_string(2 * level) + " 0 " + std::to_string(200 - 4 * level) + " 50 re W n " +
                  std::to_string(level / 12.0) + " " + std::to_string(1 - level / 12.0) + " 0.5 rg 0 0 200 50 re f ";
    for (int level = 0; level < 12; ++level)
        nested += "Q ";
    nested += "Q";

    std::string text = "BT /F1 11 Tf 0 0 1 RG 0.5 w ";
    for (int mode = 0; mode < 8; ++mode)
        text += "1 0 0 1 10 " + std::to_string(185 - 12 * mode) + " Tm " + std::to_string(mode) +
                " Tr (Mode " + std::to_string(mode) + ") Tj ";
    text += "ET 0 0.8 0 rg 0 0 200 200 re f ";
    std::string embedded = "BT /F2 11 Tf 1 0 0 RG 0.5 w ";
    for (int mode = 0; mode < 8; ++mode)
        embedded += "1 0 0 1 100 " + std::to_string(185 - 12 * mode) + " Tm " + std::to_string(mode) +
                    " Tr (Urw " + std::to_string(mode) + ") Tj ";
    embedded += "ET 0.8 0 0.8 rg 90 0 110 200 re f";
    const std::string textPage = "q " + text + "Q q " + embedded + " Q BT /F1 9 Tf 10 5 Td 0 Tr (plain) Tj ET";

    const std::string images =
        "q 40 0 0 40 10 10 cm /Im1 Do Q q 40 0 0 40 60 10 cm /Im2 Do Q q 40 0 0 40 110 10 cm /Im3 Do Q "
        "q 1 0 0 rg 40 0 0 40 10 60 cm /Im4 Do Q "
        "q 40 0 0 40 60 60 cm BI /W 2 /H 2 /BPC 8 /CS /RGB /F /AHx ID FF000000FF000000FFFFFF00> EI Q "
        "q 0 0 1 rg 40 0 0 40 110 60 cm BI /W 8 /H 2 /IM true /F /AHx ID F00F> EI Q";

    const std::string forms =
        "q 1 0 0 1 10 10 cm /Fm1 Do Q q 0 0 0 RG 100 10 80 60 re W n /Sh1 sh Q "
        "q /Pattern cs /P2 scn 10 80 80 40 re f Q "
        "q /A BMC 1 0 0 rg 100 80 20 20 re f Q 0 1 0 rg 125 80 20 20 re f EMC "
        "/B BMC BT /F1 10 Tf 100 110 Td (marked) Tj ET EMC "
        "BT /F1 10 Tf 100 125 Td /C BMC (inside) Tj EMC ( after) Tj ET "
        "q /D <</MCID 0>> BDC 0 0 1 rg 100 140 20 20 re f EMC Q";

    const std::string patterns =
        "q /Pattern cs /P1 scn 10 10 80 80 re f Q "
        "q /Cs1 cs 0 0 1 /P3 scn 110 10 80 80 re f Q "
        "BT /T3 20 Tf 10 120 Td (abab) Tj 2 Tr 0 0 1 RG (ba) Tj ET";

    const std::string fontFile = EmbeddedFontFile("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << >> /Contents 8 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 13 0 R /F2 14 0 R >> >> /Contents 9 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /XObject << /Im1 16 0 R /Im2 17 0 R /Im3 18 0 R /Im4 19 0 R "
        ">> >> /Contents 10 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 13 0 R >> /XObject << /Fm1 20 0 R >> "
        "/Shading << /Sh1 22 0 R >> /Pattern << /P2 23 0 R >> /Properties << >> >> /Contents 11 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Pattern << /P1 24 0 R /P3 25 0 R >> /ColorSpace << /Cs1 "
        "[/Pattern /DeviceRGB] >> /Font << /T3 26 0 R >> >> /Contents 12 0 R >>",
        VX_PdfStream("", paths + nested),
        VX_PdfStream("", textPage),
        VX_PdfStream("", images),
        VX_PdfStream("", forms),
        VX_PdfStream("", patterns),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        fontFile.empty() ? "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"
                         : "<< /Type /Font /Subtype /Type1 /BaseFont /NimbusSans-Regular /FontDescriptor 15 0 R >>",
        "<< /Type /FontDescriptor /FontName /NimbusSans-Regular /Flags 32 /FontBBox [-210 -300 1040 970] "
        "/ItalicAngle 0 /Ascent 730 /Descent -220 /CapHeight 730 /StemV 80" +
            std::string(fontFile.empty() ? "" : " /FontFile 27 0 R") + " >>",
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
               "/Filter /ASCIIHexDecode",
               "FF0000 00FF00 0000FF FFFF00>"),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
               "/Mask 19 0 R /Filter /ASCIIHexDecode",
               "FF0000 00FF00 0000FF FFFF00>"),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 4 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray "
               "/Mask [0 64] /Filter /ASCIIHexDecode",
               "10 80 C0 FF>"),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true /Filter /ASCIIHexDecode",
               "C3 3C>"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 80 60] /Resources << /XObject << /Fm2 21 0 R >> >>",
               "0 0 1 rg 0 0 80 60 re f q 0.5 0 0 0.5 10 10 cm /Fm2 Do Q"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 60 60] /Matrix [1 0 0 1 5 5] /Resources << >>",
               "1 1 0 rg 0 0 40 40 re f 0 g 2 w 0 0 m 60 60 l S"),
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [100 0 180 0] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >>",
        "<< /PatternType 2 /Shading << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 100 0 50 100 40] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 0] /N 1 >> >> >>",
        VX_PdfStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources << >>",
               "1 0 0 rg 0 0 5 5 re f 0 0 1 rg 5 5 5 5 re f"),
        VX_PdfStream("/PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 /Resources << >>",
               "1 1 6 6 re f"),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 10 10] /FontMatrix [0.1 0 0 0.1 0 0] "
        "/CharProcs << /a 28 0 R /b 29 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /b] >> "
        "/FirstChar 97 /LastChar 98 /Widths [10 10] /Resources << >> >>",
        fontFile.empty() ? "null" : fontFile,
        VX_PdfStream("", "10 0 0 0 10 10 d1 1 1 8 8 re f"),
        VX_PdfStream("", "10 0 0 0 10 10 d1 0 0 m 10 0 l 5 10 l h f"),
    };
    return {MakePdf(objects), {kExact, kExact, kExact, kMutoolEdges, kPdftoppmEdges | kMutoolEdges}};
}

// Pages as real documents make them, each of which came out of an identity
// rewrite looking different: text placed by absolute Tm after strings that
// need no positioning, transparency set through ExtGState entries without a
// field of the graphics state (constant alpha, blend mode, a soft mask,
// also over a fill under a later "cm": the mask stays where its "gs" put it;
// a fill hidden by a "W" met before its clipping path began;
// their numbers kept as written), a matrix a millionth off the identity, a
// form stroking with the line width and colour it inherits, a form without
// resources of its own that draws an image of the page's resources, text
// objects opened while a path is being built (the path goes on after ET),
// and clipping operators painted with no path, on which the renderers differ
// ("W S": one clips to nothing, the other clips with the next path painted;
// "W n": one clips to nothing, the other drops the clip), and translucent
// fills on a page whose resources name a blend mode that nothing uses (mutool
// then draws the page in a transparency group, which rounds otherwise), and,
// on a page that inherits its resources from its page-tree node, a form
// without resources inside a form with them, drawing an image that only the
// page names (poppler finds it through every enclosing level, MuPDF does
// not; flattened, the name is the page's and MuPDF draws it too).
std::pair<std::string, std::vector<int>> RealPageCorpus()
{
    const std::string textPage =
        "BT /F1 12 Tf 1 0 0 1 100 150 Tm (AB) Tj 1 0 0 1 116.008 150 Tm (CD) Tj 1 0 0 1 100 130 Tm (EF) Tj "
        "1 0 0 1 20 100 Tm (GH) Tj 0 -14 Td (IJ) Tj 1 0 0 1 20 72 Tm (KL) Tj ET";
    const std::string transparency =
        "0 0 1 rg 20 20 160 160 re f q /GS0 gs 1 0 0 rg 10 10 100 100 re f Q "
        "q /GS1 gs 0 1 0 rg 90 90 100 100 re f 1 0 0 1 -60 -70 cm 0 1 1 rg 150 110 40 40 re f Q "
        "1 1 0 rg 120 20 40 40 re f q n W 0 0 m n 1 0 1 rg 150 150 40 40 re f Q "
        "q 0.12 0 0 0.12 0 0 cm 8.33333 0 0 8.33333 0 0 cm 0 0 1 rg 20.3 180.3 150.55 10.27 re f Q "
        // Segments with no current point, which renderers skip.
        "0.0 0.0 l h 0 0 1 RG 5 5 m 195 5 l S 3 3 l 1 1 2 2 3 3 c S";
    const std::string forms = "q 0.1 w 1 0 0 RG 10 190 m 190 190 l S Q 0 0 1 RG 0 1 0 rg q 1 0 0 1 20 20 cm /Fm0 Do Q "
                              "q 100 0 0 100 90 90 cm /Fm1 Do Q";
    const std::string textInPath =
        "1 0 0 RG 2 w 10 10 m 100 100 l S 100 100 m BT /F1 12 Tf 20 150 Td (Text) Tj ET 150 20 l S "
        "q 0 0 1 RG 20 20 m Q 1 0 0 1 0 0 cm BT /F1 12 Tf 20 170 Td (After) Tj ET";
    const std::string clipsWithoutPath =
        "q 0 0 1 RG 2 w 100 100 m 100 150 l 150 150 l h 120 120 m W S W S 1 w 90 90 m 160 160 l 90 110 m "
        "140 160 l S 0 1 0 rg 10 10 50 50 re f Q 1 0 0 rg 150 10 40 40 re f "
        "q W n 0 1 0 rg 60 60 40 40 re f Q 0 0 1 rg 10 150 40 40 re f";
    const std::string unusedBlendMode = "q /G1 gs 0.3 0.5 0.9 rg 10 10 80 80 re f 0.9 0.1 0.2 rg 50 50 80 80 re f Q";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 14 0 R 15 0 R 18 0 R 20 0 R] /Count 7 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 9 0 R >> >> /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /ExtGState << /GS0 << /Type /ExtGState /ca 0.9 /BM /Multiply "
        ">> /GS1 << /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G 10 0 R >> >> >> >> /Contents 7 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /XObject << /Fm0 11 0 R /Fm1 12 0 R /Im0 13 0 R >> >> "
        "/Contents 8 0 R >>",
        VX_PdfStream("", textPage),
        VX_PdfStream("", transparency),
        VX_PdfStream("", forms),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceGray >> "
                     "/Resources << /Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceGray /Coords [90 0 190 0] "
                     "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >> >>",
                     "/Sh0 sh"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 160 160]",
                     "0 0 m 150 100 l S 20 0 60 60 re B"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "/Im0 Do"),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                     "/Filter /ASCIIHexDecode",
                     "FF0000 00FF00 0000FF FFFF00>"),
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 9 0 R >> >> /Contents 16 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources << >> /Contents 17 0 R >>",
        VX_PdfStream("", textInPath),
        VX_PdfStream("", clipsWithoutPath),
        "<< /Type /Page /Parent 2 0 R /Resources << /ExtGState << /G0 << /BM /Multiply >> /G1 << /ca 0.6 >> >> >> "
        "/Contents 19 0 R >>",
        VX_PdfStream("", unusedBlendMode),
        "<< /Type /Pages /Parent 2 0 R /Kids [21 0 R] /Count 1 /Resources << /XObject << /Fm2 23 0 R /Im0 13 0 R "
        "/Im1 25 0 R >> >> >>",
        "<< /Type /Page /Parent 20 0 R /Contents 22 0 R >>",
        VX_PdfStream("", "q 1 0 0 1 20 20 cm /Fm2 Do Q"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /Fm3 24 0 R /Im0 13 0 R >> >>",
                     "q 80 0 0 80 0 0 cm /Im0 Do Q /Fm3 Do"),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "q 60 0 0 60 90 90 cm /Im1 Do Q"),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray "
                     "/Filter /ASCIIHexDecode",
                     "2080>"),
    };
    return {MakePdf(objects), {kExact, kExact, kMutoolEdges, kExact, kExact, kExact, kMutoolEdges}};
}

// A Ghostscript page: text in an embedded URW font, a vignette of strips,
// a clip, a curve and an image.
const char* kPostScript = R"PS(%!PS
<< /PageSize [200 200] >> setpagedevice
/Times-Roman findfont 14 scalefont setfont
10 178 moveto (Rewritten page) show
0 1 19 { /i exch def i 20 div setgray i 8 mul 10 add 20 8 100 rectfill } for
gsave newpath 150 100 30 0 360 arc clip 1 0 0 setrgbcolor 110 60 80 80 rectfill grestore
0 0 1 setrgbcolor 3 setlinewidth 20 150 moveto 60 190 100 110 180 150 curveto stroke
gsave 150 10 translate 40 40 scale 4 4 8 [4 0 0 -4 0 4] {<00ff80ff40c020a000ff80ff40c020a0>} image grestore
/Helvetica-Bold findfont 20 scalefont setfont 10 30 moveto (Path) true charpath 0 0.5 0 setrgbcolor fill
showpage
)PS";

struct Image {
    int width = 0, height = 0;
    std::string pixels;
};

// A binary PPM ("P6") as written by both renderers.
Image ReadPpm(const std::string& path)
{
    Image image;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> image.width >> image.height >> max) || magic != "P6")
        return Image();
    in.get();
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 3, '\0');
    in.read(image.pixels.data(), static_cast<std::streamsize>(image.pixels.size()));
    return image;
}

// Renders page (1-based) at 150 dpi without anti-aliasing.
Image Render(const std::string& renderer, const std::string& pdf, int page)
{
    VX_TempPath out("cpde_identity_render", ".ppm");
    std::string log;
    if (renderer == "pdftoppm")
    {
        const std::string stem = out.Path().substr(0, out.Path().size() - 4);
        VX_RunTool("pdftoppm -r 150 -aa no -aaVector no -f " + std::to_string(page) + " -l " +
                       std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "' 2>&1",
                   &log);
    }
    else
        VX_RunTool("mutool draw -q -r 150 -A 0 -o '" + out.Path() + "' '" + pdf + "' " + std::to_string(page) +
                       " 2>&1",
                   &log);
    return ReadPpm(out.Path());
}

// Pixels that differ; -1 when the sizes differ or a rendering failed. The
// area holds the pixel box of the differences ("x0 y0 - x1 y1").
long DifferingPixels(const Image& a, const Image& b, std::string* area = nullptr)
{
    if (a.pixels.empty() || a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return -1;
    long n = 0;
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    for (size_t i = 0; i < a.pixels.size(); i += 3)
        if (a.pixels.compare(i, 3, b.pixels, i, 3) != 0)
        {
            ++n;
            const int x = static_cast<int>(i / 3 % a.width), y = static_cast<int>(i / 3 / a.width);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (area)
        *area = n ? std::to_string(x0) + " " + std::to_string(y0) + " - " + std::to_string(x1) + " " +
                        std::to_string(y1)
                  : std::string();
    return n;
}

// Inked pixels of one picture that the other has no pixel of the same ink
// for within one pixel either way, in both directions: what is left of the
// differences once edges that moved by a pixel are set aside (a renderer
// that draws a pattern's cell once and repeats the picture puts its edges up
// to a pixel from where drawing each cell in place puts them, and may close
// a crevice of a pixel that the other leaves white). A pixel's ink is which
// of its channels are below 200, so a blended edge matches the colour it
// blends. -1 when the sizes differ or a rendering failed.
long StrayPixels(const Image& a, const Image& b)
{
    if (a.pixels.empty() || a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return -1;
    auto ink = [](const Image& image, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
        int channels = 0;
        for (int c = 0; c < 3; ++c)
            channels |= static_cast<unsigned char>(image.pixels[i + c]) < 200 ? 1 << c : 0;
        return channels;
    };
    auto unmatched = [&](const Image& from, const Image& to) {
        long n = 0;
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x)
            {
                const int wanted = ink(from, x, y);
                bool found = wanted == 0;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                    {
                        const int u = x + dx, v = y + dy;
                        found = u >= 0 && v >= 0 && u < to.width && v < to.height && ink(to, u, v) == wanted;
                    }
                n += found ? 0 : 1;
            }
        return n;
    };
    return unmatched(a, b) + unmatched(b, a);
}

// What an operation throws, as text; empty when it does not throw.
template <typename F>
std::string Failure(F operation)
{
    auto narrow = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
    try
    {
        operation();
    }
    catch (const GLIB_Exception& e)
    {
        return std::to_string(e.GetCode()) + " " + narrow(e.GetMessage());
    }
    catch (const GLIB_FatalException& e)
    {
        return "fatal: " + narrow(e.GetText());
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return std::string();
}

enum class Variant { Plain, Detector, Flatten };

class RewriteIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"pdftoppm", "mutool", "qpdf"})
            if (!VX_HaveTool(tool))
                GTEST_SKIP() << tool << " not installed";
    }
    ~RewriteIdentity() override { COSF_ResetPDFLibrary(); }

    // Rewrites every page of the file into the output file.
    void Rewrite(const std::string& input, const std::string& output, Variant variant)
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
        for (uint32_t i = 0; i < doc.GetPageCount(); ++i)
        {
            const CPDF_Page page = doc.GetPage(i);
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            if (variant == Variant::Flatten)
            {
                parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
                parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
                parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
            }
            if (variant == Variant::Detector)
                parser.AddProcessor(CPDE_BlendDetectorProcessor(2));
            CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                          GLOB_Object(),
                                          CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
            while (parser.Next())
            {
                CPDE_Element element = parser.Current();
                rewriter.ProcessElement(element);
            }
            rewriter.Finish();
        }
        doc.SaveAs(GFIL_FileSpec(output), 0);
        doc.Close();
    }

    // Rewrites the file in all three ways and compares the renderings.
    void Check(const std::string& name, const std::string& pdf, const std::vector<int>& flattenMayDiffer)
    {
        VX_TempPath original("cpde_identity_in", ".pdf");
        original.Write(pdf);
        for (Variant variant : {Variant::Plain, Variant::Detector, Variant::Flatten})
        {
            const char* label = variant == Variant::Plain ? "plain" : variant == Variant::Detector ? "detector" : "flatten";
            SCOPED_TRACE(name + " " + label);
            VX_TempPath rewritten("cpde_identity_out", ".pdf");
            const std::string failure = Failure([&] { Rewrite(original.Path(), rewritten.Path(), variant); });
            ASSERT_EQ(failure, "");
            std::string check;
            EXPECT_EQ(VX_RunTool("qpdf --check '" + rewritten.Path() + "' 2>&1", &check), 0) << check;
            for (size_t page = 0; page < flattenMayDiffer.size(); ++page)
                for (const char* renderer : {"pdftoppm", "mutool"})
                {
                    const int mayDiffer = std::string(renderer) == "mutool" ? kMutoolEdges : kPdftoppmEdges;
                    std::string area;
                    const Image before = Render(renderer, original.Path(), int(page) + 1);
                    // Every page draws something.
                    EXPECT_NE(before.pixels.find_first_not_of('\xFF'), std::string::npos) << renderer;
                    const Image after = Render(renderer, rewritten.Path(), int(page) + 1);
                    const long differing = DifferingPixels(before, after, &area);
                    ASSERT_GE(differing, 0) << renderer << " page " << page + 1;
                    if (variant == Variant::Flatten && (flattenMayDiffer[page] & mayDiffer))
                    {
                        std::cout << "[ pixels ] " << name << " page " << page + 1 << " " << renderer
                                  << ": " << differing << " edge pixels differ after flattening\n";
                        if (flattenMayDiffer[page] & kWithinAPixel)
                        {
                            EXPECT_EQ(StrayPixels(before, after), 0) << renderer << " page " << page + 1;
                        }
                    }
                    else
                        EXPECT_EQ(differing, 0) << renderer << " page " << page + 1 << " in pixels " << area;
                }
        }
    }

public:
    void RewriteFile(const std::string& input, const std::string& output) { Rewrite(input, output, Variant::Plain); }

protected:
    HOST_Session session;
    PDFL_HostBinding binding{session};
};

}  // namespace

TEST_F(RewriteIdentity, GeneratedCorpus)
{
    const auto corpus = Corpus();
    Check("corpus", corpus.first, corpus.second);
}

TEST_F(RewriteIdentity, GhostscriptPages)
{
    if (!VX_HaveTool("ps2pdf"))
        GTEST_SKIP() << "ps2pdf (ghostscript) not installed";
    VX_TempPath ps("cpde_identity_ps", ".ps");
    VX_TempPath pdf("cpde_identity_gs", ".pdf");
    ps.Write(kPostScript);
    std::string log;
    ASSERT_EQ(VX_RunTool("ps2pdf '" + ps.Path() + "' '" + pdf.Path() + "' 2>&1", &log), 0) << log;
    Check("ghostscript", ReadFile(pdf.Path()), {kExact});
}

TEST_F(RewriteIdentity, PagesOfRealDocuments)
{
    const auto corpus = RealPageCorpus();
    Check("real pages", corpus.first, corpus.second);
}

// A soft mask set between two "cm" steps of one run (as TikZ writes its
// faded arrows): the mask's luminosity comes from a stitched gradient whose
// stitch points fall on pixel edges, so a mask matrix that is off even in the
// tenth digit shifts a column of the arrow's colour by one level in poppler
// (12 pixels at these renderings' 150 dpi).
TEST_F(RewriteIdentity, SoftMaskBetweenMatrixStepsKeepsItsMatrix)
{
    std::string stitches;
    for (const char* pair : {"0.2] /C1 [0.2", "0.2] /C1 [0.595", "0.595] /C1 [0.99", "0.99] /C1 [0.99"})
        stitches += std::string("<< /FunctionType 2 /Domain [0 100.00128] /C0 [") + pair + "] /N 1 >> ";
    const std::string content =
        "0.288 0 0 0.288 0 0 cm q 0.50195 0.74902 0.74902 rg 13.12204 0 0 0.60312 -363.42297 7.95125 cm /GS0 gs "
        "0.07622 0 0 1.65816 27.69923 -13.18442 cm -33.87341 38.10759 m -33.87341 44.45885 l 609.72144 44.45885 l "
        "606.54579 52.9272 l 619.24832 38.10759 l 606.54579 23.28796 l 609.72144 31.75632 l -33.87341 31.75632 l h "
        "B Q";
    const std::string pdf = MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 144 57.6] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /ExtGState << /GS0 << /SMask << /S /Luminosity /G 5 0 R >> >> "
        ">> >> /Contents 4 0 R >>",
        VX_PdfStream("", content),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency /CS /DeviceGray >> "
                     "/Resources << /Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 0 100.00128] "
                     "/Domain [0 100.00128] /Function << /FunctionType 3 /Domain [0 100.00128] "
                     "/Bounds [25.00032 50.00064 75.00096] /Encode [0 1 0 1 0 1 0 1] /Functions [" +
                         stitches + "] >> >> >> >>",
                     "q 1 0 0 1 100 0 cm 0 1 -1 0 0 0 cm /Sh sh Q"),
    });
    Check("soft mask between steps", pdf, {kExact});
}

// A clip set inside another one's level, a shading painted with an alpha
// under both, then a stroke under the outer clip alone (as a drawing package
// shades a figure's parts). MuPDF composites what a clip holds as one group:
// an outer clip set a second time for the stroke, however equal, makes the
// stroke's alpha round otherwise over the shading (87 pixels at 150 dpi);
// the rewrite comes back to the outer clip with a Q, as the source does.
TEST_F(RewriteIdentity, ClipsInsideClipsComeBackWithAQ)
{
    const std::string outer =
        "-15.37569 -191.90736 m -15.37569 -193.87721 -9.08255 -196.07986 -1.31938 -196.07986 c "
        "4.40962 -196.07986 9.56728 -194.86209 11.14687 -193.4938 c 15.98305 -186.59853 l "
        "16.39879 -184.84798 l -2.34291 -181.75806 -2.34291 -181.75806 -19.15045 -184.35028 c "
        "-19.88939 -186.05975 l -15.9147 -190.64029 l h";
    const std::string inner =
        "-16.77861 -200.23631 m -16.77861 -190.86546 l -9.85721 -192.08586 -9.85721 -192.08586 -5.2429 -188.83145 c "
        "-0.14719 -191.20763 -0.14719 -191.20763 6.4635 -188.42273 c 11.55923 -190.7989 11.55923 -190.7989 "
        "17.99919 -186.38873 c 17.99919 -195.7596 l";
    const std::string content =
        "1 0 0 1 40 222 cm q " + outer + " W n q 0.1272 0.08 0 0.648 K /GS0 gs q " + inner +
        " W n 1 0 0 1 0.61029 -193.31252 cm 0.69563 0 0 0.27698 0 0 cm 0.7071 0.7071 -0.7071 0.7071 0 0 cm "
        "1 0 0 1 -50 -50 cm /Sh sh Q " + inner + " S Q Q";
    const std::string pdf = MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 80 60] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /ExtGState << /GS0 << /CA 0.75 /ca 0.75 >> >> "
        "/Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 0 100] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.1279 0.18097 0.271] /C1 [0.4186 0.454 0.514] /N 1 >> "
        ">> >> >> /Contents 4 0 R >>",
        VX_PdfStream("", content),
    });
    Check("clips inside clips", pdf, {kExact});
}

// Colours a hair apart (a plot package's 0.8 and 0.79999 blue, filled and
// stroked): each is written as the source sets it, since MuPDF cuts
// components to 8 bits and draws 0.79999 as 203 where 0.8 is 204.
TEST_F(RewriteIdentity, ColoursAHairApartStayApart)
{
    const std::string content = "4 w 0 0 0.8 rg 0 0 0.8 RG 10 10 20 20 re B 0 0 0.79999 rg 0 0 0.79999 RG "
                                "40 10 20 20 re B 0 0 0.8 rg 0 0 0.8 RG 70 10 20 20 re B";
    const std::string pdf = MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 100 40] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << >> /Contents 4 0 R >>",
        VX_PdfStream("", content),
    });
    Check("colours a hair apart", pdf, {kExact});
}

// A tiling pattern whose cell strokes short lines in butt caps: on page 1
// filled after a stroke in round caps and joins that a "Q" took back, on
// page 2 filled while round caps and joins, a width of 4 and a dash are in
// force, which the cell, setting none of them, does not inherit (poppler and
// MuPDF both draw its lines 1 wide, solid and in butt caps: a cell starts
// from the graphics state of its page's start). The rewrite must keep the
// caps of neither stroke; flattened, each cell is drawn in place where the
// renderers repeat one picture of it, so edges may move by a pixel, but no
// cap, dash or width may change.
TEST_F(RewriteIdentity, PatternFillsKeepTheLineStyleInForce)
{
    const std::string pdf = MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 /MediaBox [0 0 120 120] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Pattern << /P0 5 0 R >> >> /Contents 4 0 R >>",
        VX_PdfStream("", "q 1 J 1 j 4 w 1 0 0 RG 10 110 m 110 110 l S Q /Pattern cs /P0 scn 10 10 90 90 re f"),
        VX_PdfStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >>",
                     "3 w 0 0 1 RG 5 10 m 15 10 l 10 4 m 10 8 l S"),
        "<< /Type /Page /Parent 2 0 R /Resources << /Pattern << /P1 8 0 R >> >> /Contents 7 0 R >>",
        VX_PdfStream("", "1 J 1 j 4 w [3 2] 0 d /Pattern cs /P1 scn 10 10 96 96 re f"),
        // Cells of 24 points, 50 pixels at 150 dpi, so that the renderers' repeated pictures do not drift.
        VX_PdfStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 24 24] /XStep 24 /YStep 24 /Resources << >>",
                     "0 0 1 RG 6 12 m 18 12 l 12 3 m 12 9 l S"),
    });
    const int flattened = kPdftoppmEdges | kMutoolEdges | kWithinAPixel;
    Check("pattern line style", pdf, {flattened, flattened});
}

// The lines of page 1's content after a plain identity rewrite of a
// one-page document whose content is `content`, those ending in one of `ops`,
// each followed by "; ". The page's resources hold a font F1 and, when
// `patternCell` is given, a tiling pattern P0 of a 20-point cell with that
// content.
static std::string RewrittenLines(RewriteIdentity& fixture, const std::string& content,
                           std::initializer_list<const char*> ops, const std::string& patternCell = "")
{
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 5 0 R >>" +
            std::string(patternCell.empty() ? "" : " /Pattern << /P0 6 0 R >>") + " >> /Contents 4 0 R >>",
        VX_PdfStream("", content),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    if (!patternCell.empty())
        bodies.push_back(VX_PdfStream(
            "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >>",
            patternCell));
    const std::string pdf = MakePdf(bodies);
    VX_TempPath original("cpde_identity_lines_in", ".pdf");
    VX_TempPath rewritten("cpde_identity_lines_out", ".pdf");
    original.Write(pdf);
    const std::string failure = Failure([&] { fixture.RewriteFile(original.Path(), rewritten.Path()); });
    if (!failure.empty())
        return failure;
    std::string lines;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(rewritten.Path()), 0, "");
    std::istringstream in(
        VX_ReadWholeStream(CPDF_FormXObject(doc.GetPage(0).GetDict().Get("Contents")).GetStreamData()));
    for (std::string line; std::getline(in, line);)
        for (const char* op : ops)
            if (line.ends_with(op)) {
                lines += line + "; ";
                break;
            }
    doc.Close();
    return lines;
}

// The renderings above cannot tell whether the line style in force reaches a
// pattern fill (the cells start from the page's initial state): the written
// operators can. The rewrite keeps the state in force at every painting
// operator as the source has it, so a pattern fill after a stroke whose round
// caps a "Q" took back is written with the cap, join, width and dash that
// stand at the fill, not with none of them.
TEST_F(RewriteIdentity, APatternFillIsWrittenWithTheLineStyleInForce)
{
    const std::string content = "q 1 J 1 j 4 w 1 0 0 RG 10 110 m 110 110 l S Q "
                                "2 J 2 j 3 w [3 2] 0 d /Pattern cs /P0 scn 10 10 90 90 re f";
    const std::string lines =
        RewrittenLines(*this, content, {" J", " j", " w", " d", "f", "S"}, "0 0 1 RG 5 10 m 15 10 l S");
    EXPECT_EQ(lines.rfind("1 w; 4 w; 1 J; 1 j; S; 3 w; 2 J; 2 j; [ 3 2 ] 0 d; f; ", 0), 0u) << lines;
}

// Text keeps the line moves of the source where they still start from the
// written line matrix: renderers that compute positions in single precision
// then place every string on the same pixel as in the original. Tm always
// stays an absolute Tm, TD becomes TL and Td, and a string that needs no
// positioning gets none.
TEST_F(RewriteIdentity, TextKeepsTheSourcesLineMoves)
{
    const std::string text = "BT /F1 12 Tf 1 0 0 1 100 150 Tm (AB) Tj 1 0 0 1 116.008 150 Tm (CD) Tj "
                             "0 -14.2 Td (EF) Tj 16 TL T* (GH) Tj 3.5 2 TD (IJ) Tj (KL) Tj "
                             "0.7 -0.0000001 Td (MN) Tj ET";
    EXPECT_EQ(RewrittenLines(*this, text, {" Tm", " Td", "T*", " TL", "Tj"}),
              "1 0 0 1 100 150 Tm; (AB) Tj; 1 0 0 1 116.008 150 Tm; (CD) Tj; 0 -14.2 Td; (EF) Tj; "
              "16 TL; T*; (GH) Tj; -2 TL; 3.5 2 Td; (IJ) Tj; (KL) Tj; 0.7 -0.0000001 Td; (MN) Tj; 0 TL; ");
}

// Each text object of the source stays a text object of its own: the next
// one is not taken for the one before because its element came to lie where
// the earlier one's was, and its glyphs keep their absolute places.
TEST_F(RewriteIdentity, TextObjectsStayApart)
{
    const std::string text = "BT /F1 12 Tf 10 170 Td (a) Tj ET BT /F1 12 Tf 20 120 Td (b) Tj ET "
                             "BT /F1 10 Tf 30 70 Td (c) Tj ET BT /F1 10 Tf 40 20 Td (d) Tj ET";
    EXPECT_EQ(RewrittenLines(*this, text, {"BT", "ET", " Td"}),
              "BT; 10 170 Td; ET; BT; 20 120 Td; ET; BT; 30 70 Td; ET; BT; 40 20 Td; ET; ");
}

// The "cm" steps of the content are written as they stand on top of the
// level whose matrix they started from, not folded into one product, also
// several in a row; steps with no "q" between them share a level (nothing
// can come back to a matrix between them), and a later step of the same run
// goes on in that level.
TEST_F(RewriteIdentity, MatricesKeepTheSourcesSteps)
{
    const std::string content = "q 0.1 0 0 0.1 0 0 cm 0 0 1 rg 100 100 500 500 re f "
                                "q 1 0 0 1 50.5 60.25 cm 1 0 0 rg 0 0 100 100 re f "
                                "q 0.3 0 0 0.3 0 0 cm 0 0 10 10 re f Q Q "
                                "0 1 0 rg 0 0 10 10 re f Q "
                                "q 1 0 0 1 7 9 cm 0 0 10 10 re f 2 0 0 2 1 1 cm 0 0 10 10 re f Q "
                                "q 1 0 0 1 33.0709 33.0709 cm 0.7071 0.7071 -0.7071 0.7071 424.2562 131.4709 cm "
                                "0.7071 -0.7071 0.7071 0.7071 -392.9584 207.0305 cm 0 0 10 10 re f Q";
    EXPECT_EQ(RewrittenLines(*this, content, {" cm", "q", "Q", " re"}),
              "q; 0.1 0 0 0.1 0 0 cm; 100 100 500 500 re; q; 1 0 0 1 50.5 60.25 cm; 0 0 100 100 re; "
              "q; 0.3 0 0 0.3 0 0 cm; 0 0 10 10 re; Q; Q; 0 0 10 10 re; Q; "
              "q; 1 0 0 1 7 9 cm; 0 0 10 10 re; 2 0 0 2 1 1 cm; 0 0 10 10 re; Q; "
              "q; 1 0 0 1 33.0709 33.0709 cm; 0.7071 0.7071 -0.7071 0.7071 424.2562 131.4709 cm; "
              "0.7071 -0.7071 0.7071 0.7071 -392.9584 207.0305 cm; 0 0 10 10 re; Q; ");
}

// A long run of "cm" steps at page level, as drawing packages write them
// (turns there and back that do not cancel exactly): every step comes out
// as it stands, however many, and the levels stay within the nesting limit.
TEST_F(RewriteIdentity, LongRunsOfMatrixStepsKeepEveryStep)
{
    const char* turns[] = {"1 0 0 1 33.0709 33.0709 cm", "0.7071 0.7071 -0.7071 0.7071 424.2562 131.4709 cm",
                           "0.7071 -0.7071 0.7071 0.7071 -392.9584 207.0305 cm", "1 0 0 1 -33.0709 -33.0709 cm"};
    std::string content, steps;
    for (int i = 0; i < 100; ++i) {
        content += std::string(turns[i % 4]) + (i == 49 ? " 0 0 10 10 re f " : " ");
        steps += std::string(turns[i % 4]) + "; ";
        if (i == 49)
            steps += "0 0 10 10 re; ";
    }
    content += "0 0 20 20 re f";
    steps += "0 0 20 20 re; ";
    const std::string lines = RewrittenLines(*this, content, {" cm", " re", "q", "Q"});
    std::string kept;
    int depth = 0, deepest = 0;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line, ';');) {
        line.erase(0, line.find_first_not_of(' '));
        if (line == "q")
            deepest = std::max(deepest, ++depth);
        else if (line == "Q")
            --depth;
        else if (!line.empty())
            kept += line + "; ";
    }
    EXPECT_EQ(kept, steps);
    EXPECT_LE(deepest, 24);
}

// A level whose matrix other steps led to is not built on, even where the
// matrices are equal: a reader's arithmetic may make them differ by a last
// bit and move an edge lying on a pixel boundary. The steps are written
// again from a level that the content's own steps made.
TEST_F(RewriteIdentity, MatricesAreBuiltOnlyOnTheirOwnSteps)
{
    const std::string content = "q 1 0 0 1 0.5 0 cm 1 0 0 1 0.25 0 cm 0 0 10 10 re f Q "
                                "q 1 0 0 1 0.25 0 cm 1 0 0 1 0.5 0 cm q 1 0 0 1 3 4 cm 0 0 10 10 re f Q Q";
    EXPECT_EQ(RewrittenLines(*this, content, {" cm", "q", "Q", " re"}),
              "q; 1 0 0 1 0.5 0 cm; 1 0 0 1 0.25 0 cm; 0 0 10 10 re; Q; "
              "q; 1 0 0 1 0.25 0 cm; 1 0 0 1 0.5 0 cm; q; 1 0 0 1 3 4 cm; 0 0 10 10 re; Q; Q; ");
}

// Numbers that place marks come out with every decimal the source gave
// them: a TJ adjustment of -0.335696 written as -0.3357 moved a glyph that
// started exactly on a pixel boundary by a pixel. Text spacing, the font
// size and the " operator's spacings likewise; numbers with five decimals or
// fewer keep their short form.
TEST_F(RewriteIdentity, NumbersKeepEveryDecimalOfTheSource)
{
    const std::string content = "BT /F1 9.8181 Tf 0.0123456 Tc 0.2500001 Tw 1 0 0 1 10 20 Tm "
                                "[(d)4.43865<e9>-0.335696(j)0.218824]TJ 0.1234567 0.5 (x) \" ET "
                                "BT /F1 12.3456789 Tf (y) Tj ET";
    EXPECT_EQ(RewrittenLines(*this, content, {" Tc", " Tw", " Tf", "TJ", "\"", "Tj"}),
              "0.0123456 Tc; 0.2500001 Tw; /F1 9.8181 Tf; [ (d) 4.43865 (\\351) -0.335696 (j) 0.218824 ] TJ; "
              "0.1234567 0.5 (x) \"; "
              "/F1 12.3456789 Tf; (y) Tj; 0 Tc; 0 Tw; ");
}

// Dash lengths and the phase likewise: lengths of 2.5088807 and 1.2544403
// written as 2.50888 and 1.25444 drift the dashes along a long path until one
// ends a pixel early; lengths with five decimals or fewer keep their short form.
TEST_F(RewriteIdentity, DashesKeepEveryDecimalOfTheSource)
{
    const struct {
        const char* content;
        const char* expected;
    } cases[] = {
        {"[2.5088807 1.2544403] 0.1234567 d 0 0 m 300 0 l S", "[ 2.5088807 1.2544403 ] 0.1234567 d; [ ] 0 d; "},
        {"[4 2.5] 1 d 0 0 m 300 0 l S", "[ 4 2.5 ] 1 d; [ ] 0 d; "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewrittenLines(*this, c.content, {" d"}), c.expected) << c.content;
}

// Steps there and back that end near the identity, as pgf writes them around
// a node's text, make a level a last bit off it: content that follows goes
// back to the level its own steps start from rather than have its matrix
// written over that one (a box's top edge moved by a pixel row).
TEST_F(RewriteIdentity, MatricesAreNotWrittenOverLevelsNearTheIdentity)
{
    const std::string content = "1 0 0 1 -31.847 757.14 cm 0 0 5 5 re f q 1 0 0 1 202.85 -147.954 cm "
                                "q 1 0 0 1 -171.003 -609.186 cm 0 0 10 10 re f Q Q "
                                "q 1 0 0 1 221.964 -294.237 cm 0 0 341.379 305.987 re f Q";
    EXPECT_EQ(RewrittenLines(*this, content, {" cm", "q", "Q", " re"}),
              "q; 1 0 0 1 -31.847 757.14 cm; 0 0 5 5 re; q; 1 0 0 1 202.85 -147.954 cm; "
              "q; 1 0 0 1 -171.003 -609.186 cm; 0 0 10 10 re; Q; Q; "
              "q; 1 0 0 1 221.964 -294.237 cm; 0 0 341.379 305.987 re; Q; Q; ");
}

// The same where the steps there and back end on the identity exactly: the
// matrix is still not written whole over their level, since 164.809 + 25.308
// in a reader's arithmetic need not be the 190.117 written; the content goes
// back to the deeper level its own steps start from.
TEST_F(RewriteIdentity, MatricesGoBackToTheLevelTheirStepsStartFrom)
{
    const std::string content = "q 1 0 0 1 164.809 749.701 cm 0 0 5 5 re f q 1 0 0 1 -4.458 5.457 cm "
                                "q 1 0 0 1 -160.351 -755.158 cm 0 0 10 10 re f Q Q "
                                "q 1 0 0 1 25.308 -88.043 cm 0 0 341.379 107.232 re f Q Q";
    EXPECT_EQ(RewrittenLines(*this, content, {" cm", "q", "Q", " re"}),
              "q; 1 0 0 1 164.809 749.701 cm; 0 0 5 5 re; q; 1 0 0 1 -4.458 5.457 cm; "
              "q; 1 0 0 1 -160.351 -755.158 cm; 0 0 10 10 re; Q; Q; "
              "q; 1 0 0 1 25.308 -88.043 cm; 0 0 341.379 107.232 re; Q; Q; ");
}

// Two strings whose matrices other routes of steps lead to, equal in double
// precision (or to within rounding), as a diagram package places node labels:
// each goes back to its own steps, since a reader working in single precision
// puts the second a 2^-15 off the first and a glyph on a pixel boundary moves.
TEST_F(RewriteIdentity, EqualMatricesReachedOtherwiseKeepTheirOwnSteps)
{
    const std::string content = "1 0 0 1 144.869 9.232 cm 1 0 0 1 2.353 0 cm "
                                "q 1 0 0 1 -2.353 0 cm 1 0 0 1 -442.507 -648.687 cm "
                                "BT /F1 8 Tf 442.507 648.687 Td (S) Tj ET Q "
                                "q 1 0 0 1 20.852 0 cm 1 0 0 1 -465.712 -648.687 cm "
                                "BT /F1 8 Tf 465.712 648.687 Td (T) Tj ET Q";
    EXPECT_EQ(RewrittenLines(*this, content, {" cm", "q", "Q", "Tj"}),
              "q; 1 0 0 1 144.869 9.232 cm; 1 0 0 1 2.353 0 cm; q; 1 0 0 1 -2.353 0 cm; "
              "1 0 0 1 -442.507 -648.687 cm; (S) Tj; Q; q; 1 0 0 1 20.852 0 cm; 1 0 0 1 -465.712 -648.687 cm; "
              "(T) Tj; Q; Q; ");
}

// A negative line width (as a drawing package wrote -9.96277) is written
// back as the source gives it, not as 0: poppler strokes its size and
// MuPDF the thinnest line, and each must read the copy as it reads the
// source. From an extended graphics state as well.
TEST_F(RewriteIdentity, NegativeLineWidthsStayAsTheSourceGivesThem)
{
    const std::string pdf = MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /ExtGState << /GS0 << /LW -3.5 >> >> >> /Contents 4 0 R >>",
        VX_PdfStream("", "q -9.96277 w 10 10 m 190 190 l S Q q /GS0 gs 10 190 m 190 10 l S Q"),
    });
    VX_TempPath original("cpde_identity_width_in", ".pdf");
    VX_TempPath rewritten("cpde_identity_width_out", ".pdf");
    original.Write(pdf);
    ASSERT_EQ(Failure([&] { RewriteFile(original.Path(), rewritten.Path()); }), "");
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(rewritten.Path()), 0, "");
    const std::string content =
        VX_ReadWholeStream(CPDF_FormXObject(doc.GetPage(0).GetDict().Get("Contents")).GetStreamData());
    doc.Close();
    EXPECT_NE(content.find("-9.96277 w\n"), std::string::npos) << content;
    EXPECT_NE(content.find("-3.5 w\n"), std::string::npos) << content;
    for (const char* renderer : {"pdftoppm", "mutool"})
        EXPECT_EQ(DifferingPixels(Render(renderer, original.Path(), 1), Render(renderer, rewritten.Path(), 1)), 0)
            << renderer;
}

// Content as files of many makers store it: a page's content split over two
// streams in the middle of a path and between its operands, line ends of CR
// alone (after comments, inside a string, before an inline image's data)
// and of LF CR.
TEST_F(RewriteIdentity, SplitContentAndLineEnds)
{
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R 8 0 R] /Count 3 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 10 0 R >> >> /Contents [4 0 R 5 0 R] >>",
        VX_PdfStream("", "q 1 0 0 rg 10 10 50 50 re f 0 0 1 rg 100 100 m 150"),
        VX_PdfStream("", " 100 l 150 150 l f Q BT /F1 12 Tf 20 150 Td (Split) Tj ET"),
        "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 10 0 R >> >> /Contents 7 0 R >>",
        VX_PdfStream("", "%comment\r1 0 0 rg\r10 10 50 50 re\rf\r%more\r\n0 0 1 rg 60 60 40 40 re f\r"
                         "BT\r/F1 12 Tf\r20 150 Td\r(Line\\\rends) Tj\rET\r0 1 0 rg\r\n100 10 30 30 re\n\rf"),
        "<< /Type /Page /Parent 2 0 R /Resources << >> /Contents 9 0 R >>",
        VX_PdfStream("", "q 40 0 0 40 10 10 cm BI /W 2 /H 2 /BPC 8 /CS /G ID\r\x10\x80\x40\xF0\rEI Q "
                         "0.5 g 100 100 m 150 100 l 150 150 l h f"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    Check("streams and line ends", MakePdf(objects), {kExact, kExact, kExact});
}

// The real pages again from a file whose objects sit in compressed object
// streams (qpdf's), and from one with an incremental update that replaces a
// page's content.
TEST_F(RewriteIdentity, PagesOfPackedAndUpdatedFiles)
{
    const auto corpus = RealPageCorpus();
    VX_TempPath plain("cpde_identity_plain", ".pdf");
    VX_TempPath packed("cpde_identity_packed", ".pdf");
    plain.Write(corpus.first);
    std::string log;
    ASSERT_EQ(VX_RunTool("qpdf --object-streams=generate '" + plain.Path() + "' '" + packed.Path() + "' 2>&1", &log), 0)
        << log;
    Check("object streams", ReadFile(packed.Path()), corpus.second);
    // An update that replaces page 1's content.
    std::string pdf = corpus.first;
    const size_t prev = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
    const size_t sizeAt = pdf.rfind("/Size ") + 6;
    const std::string size = pdf.substr(sizeAt, pdf.find(' ', sizeAt) - sizeAt);
    const size_t offset = pdf.size();
    const std::string content = "BT /F1 12 Tf 1 0 0 1 30 100 Tm (Updated) Tj ET 0 0 1 rg 20 20 30 30 re f";
    pdf += "6 0 obj\n" + VX_PdfStream("", content) + "\nendobj\n";
    const size_t xref = pdf.size();
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += std::string("xref\n6 1\n") + line + "trailer\n<< /Size " + size + " /Root 1 0 R /Prev " + std::to_string(prev) +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Check("updated", pdf, corpus.second);
}

// A form with resources of its own that shows text in a font and draws two
// images which only the page's resources hold: Ghostscript and poppler look
// the names up there and draw them. Rewritten as it is, the page keeps the
// form and the page's entries it reaches; flattened, the form's content is
// read with those entries. pdftoppm draws either as it draws the original:
// the three images and the text.
TEST_F(RewriteIdentity, FormsFindWhatTheirResourcesLackInThePages)
{
    VX_TempPath original("cpde_identity_in", ".pdf");
    original.Write(VX_FormUsingPageResourcesPdf());
    // Pixels at 150 dpi of a point of the 200 pt high page.
    auto at = [](const Image& image, double x, double y) {
        const int px = static_cast<int>(x * 150 / 72), py = static_cast<int>((200 - y) * 150 / 72);
        return image.pixels.substr((static_cast<size_t>(py) * image.width + px) * 3, 3);
    };
    auto expectAllDrawn = [&](const Image& image) {
        ASSERT_EQ(image.width, 500);
        const std::string background = at(image, 230, 190);
        const std::string a = at(image, 40, 40), b = at(image, 110, 40), c = at(image, 180, 40);
        EXPECT_NE(a, background);
        EXPECT_NE(b, background);
        EXPECT_NE(c, background);
        EXPECT_NE(a, b);
        EXPECT_NE(b, c);
        long dark = 0;  // the black text "FORM" between x 10 and 75, y 150 and 168
        for (double y = 150; y < 168; y += 0.48)
            for (double x = 10; x < 75; x += 0.48)
            {
                const std::string pixel = at(image, x, y);
                dark += std::all_of(pixel.begin(), pixel.end(), [](char v) { return static_cast<unsigned char>(v) < 100; });
            }
        EXPECT_GT(dark, 300);
    };
    const Image before = Render("pdftoppm", original.Path(), 1);
    expectAllDrawn(before);
    for (Variant variant : {Variant::Plain, Variant::Flatten})
    {
        SCOPED_TRACE(variant == Variant::Plain ? "plain" : "flatten");
        VX_TempPath rewritten("cpde_identity_out", ".pdf");
        ASSERT_EQ(Failure([&] { Rewrite(original.Path(), rewritten.Path(), variant); }), "");
        std::string check;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + rewritten.Path() + "' 2>&1", &check), 0) << check;
        const Image after = Render("pdftoppm", rewritten.Path(), 1);
        expectAllDrawn(after);
        std::string area;
        EXPECT_EQ(DifferingPixels(before, after, &area), 0) << area;
    }
}
