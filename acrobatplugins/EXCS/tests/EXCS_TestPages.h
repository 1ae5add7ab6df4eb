#pragma once
// Pages the viewer's tests share.

#include "testsupport/VX_TestPdf.h"

#include <string>

// A page of 216 x 192 points from (192, 216) whose edges and marks lie on
// whole pixels at 150 and 300 dpi (multiples of 0.48 point), the marks
// around (300, 312): CMYK fills, two spot inks (Gold and Teal) over
// them, a 4 x 4 CMYK image of 20-pixel samples at 150 dpi and a
// line of text.
inline std::string EXCS_PlatesPage()
{
    const std::string content =
        "0.6 0 0 0 k 240 252 60 60 re f "
        "0 0.7 0.2 0 k 280.8 292.32 60 60 re f "
        "0 0 0 0.4 k 316.8 252 43.2 28.8 re f "
        "/CS0 cs 0.8 scn 249.6 321.6 48 48 re f "
        "/CS1 cs 0.5 scn 302.4 259.2 24 48 re f "
        "q 38.4 0 0 38.4 264 268.8 cm /Im0 Do Q "
        "BT 0 0 0 1 k /F0 12 Tf 254 340 Td (Plates) Tj ET";
    std::string samples;
    for (int i = 0; i < 16; ++i)
        samples += {static_cast<char>(i * 16), static_cast<char>(255 - i * 16), static_cast<char>(i % 4 * 60),
                    static_cast<char>(i / 4 * 40)};
    return VX_MakePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [192 216 408 408] /Contents 4 0 R /Resources << "
         "/ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
         "/C1 [0 0.3 1 0] "
         "/N 1 >>] /CS1 [/Separation /Teal /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
         "/C1 [0.9 0 0.4 0] /N 1 >>] >> /XObject << /Im0 5 0 R >> /Font << /F0 << /Type /Font "
         "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
         VX_PdfStream("", content),
         VX_PdfStream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceCMYK "
                      "/BitsPerComponent 8",
                      samples)});
}
