#pragma once

#include <string>
#include <vector>

// A small PDF file made in a test: object i + 1 is bodies[i], object 1 is the
// catalog, with a correct cross-reference table and trailer. The file starts
// with header (the version line, and a comment of binary bytes if wanted).
std::string VX_MakePdf(const std::vector<std::string>& bodies, const std::string& header = "%PDF-1.4\n");

// A stream object's text: "<< dict /Length n >>", then the bytes.
std::string VX_PdfStream(const std::string& dict, const std::string& bytes);
