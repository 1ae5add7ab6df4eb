#pragma once
// TSIF_ColorantEntry: one colorant of a screen system. With screen type 0
// the colorant uses the screen-template entry named by mappedName, with the
// other types the one named by pattern. The entry named "Default" serves
// every colorant that has no entry of its own.

#include <string>

struct TSIF_ColorantEntry {
    std::string name;
    std::string mappedName;
    std::string pattern;
    double angle = 0.0;  // degrees
};
