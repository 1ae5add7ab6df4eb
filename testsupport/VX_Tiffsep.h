#pragma once
// Ghostscript's tiffsep separations of page 1 of a PDF as the tests' oracle
// of plates: every plate by its colorant name (process and spot inks alike),
// gray levels with 255 for no ink, rows from the top, without
// anti-aliasing. The files go to a folder beside the PDF and are removed.

#include <map>
#include <string>
#include <vector>

struct VX_TiffsepPlate
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> gray;
};

// Empty when gs is missing or fails.
std::map<std::string, VX_TiffsepPlate> VX_TiffsepPlates(const std::string& pdf, int dpi);
