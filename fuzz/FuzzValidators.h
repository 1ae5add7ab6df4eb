#pragma once
// Shared by the fuzz targets that run the validators of dictionaries over
// fuzzed objects: a validator must never throw, and must return true exactly
// when it leaves its report empty. Anything else aborts, naming the class.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GLOB/GLOB_Object.h"

template <class Checked>
bool VX_FuzzValidate(const char* name, const GLOB_Object& object)
{
    std::string report;
    try {
        const bool valid = Checked::Validate(object, &report);
        if (valid == report.empty())
            return valid;
        std::fprintf(stderr, "%s::Validate returned %d with the report \"%s\"\n", name, valid, report.c_str());
    } catch (...) {
        std::fprintf(stderr, "%s::Validate threw\n", name);
    }
    std::abort();
}
