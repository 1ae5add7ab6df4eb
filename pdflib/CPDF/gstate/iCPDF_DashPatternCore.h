#pragma once
// The shared body of a CPDF_DashPattern: the dash array and the phase.

#include <vector>

class iCPDF_DashPatternCore {
public:
    std::vector<double> lengths;
    double phase = 0.0;
};
