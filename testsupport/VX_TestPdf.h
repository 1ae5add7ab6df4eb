#pragma once

#include <string>
#include <vector>

// A small PDF file made in a test: object i + 1 is bodies[i], object 1 is the
// catalog, with a correct cross-reference table and trailer. The file starts
// with header (the version line, and a comment of binary bytes if wanted).
std::string VX_MakePdf(const std::vector<std::string>& bodies, const std::string& header = "%PDF-1.4\n");

// A stream object's text: "<< dict /Length n >>", then the bytes.
std::string VX_PdfStream(const std::string& dict, const std::string& bytes);

// A page of 240 x 200 whose resources, inherited from the page tree, hold
// font F1 (Helvetica) and images ImA and ImB beside form Fx1. The page fills
// a 20 % black tint and draws Fx1, whose own resources hold only image ImC
// but whose content shows "FORM" in F1 at (10, 150), 24 pt, and draws ImA,
// ImB and ImC (2 x 2 images of full cyan, magenta and yellow) as 60 pt
// squares at x 10, 80 and 150, y 10: names a form's resources lack are
// looked up in the page's.
std::string VX_FormUsingPageResourcesPdf();
