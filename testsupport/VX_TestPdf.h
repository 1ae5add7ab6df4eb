#pragma once

#include <string>
#include <vector>

// A small PDF file made in a test: object i + 1 is bodies[i], object 1 is the
// catalog, with a correct cross-reference table and trailer.
std::string VX_MakePdf(const std::vector<std::string>& bodies);
