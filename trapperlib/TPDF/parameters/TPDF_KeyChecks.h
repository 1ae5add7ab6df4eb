#pragma once
// Checks of single entries of trapping dictionaries, with the uniform
// messages of the validating readers, and the one tolerance with which
// trapping numbers are compared.

#include <string>

#include "GLOB/GLOB_Object.h"

class CPDF_ValidationReport;

// A closed range of accepted numbers.
struct TPDF_NumberRange {
    double minimum;
    double maximum;
};

// An integer or real within the range; a missing entry is reported only
// when required. One message per finding goes to the report.
void TPDF_CheckNumberKey(const GLOB_Object& dict, const std::string& key, const TPDF_NumberRange& range,
                         CPDF_ValidationReport& report, bool required);
void TPDF_CheckNameKey(const GLOB_Object& dict, const std::string& key, CPDF_ValidationReport& report,
                       bool required);
void TPDF_CheckBooleanKey(const GLOB_Object& dict, const std::string& key, CPDF_ValidationReport& report,
                          bool required);

// Equal within 0.00001, both bounds included.
bool TPDF_NumbersEqual(double a, double b);
