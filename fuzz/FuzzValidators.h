#pragma once
// Shared by the fuzz targets that run the validators of dictionaries over
// fuzzed objects: a validator must never throw, and must return true exactly
// when it leaves its report empty. Anything else aborts, naming the class.
// What a validator accepts is then read under VX_FuzzGuarded.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "GLIB/GLIB_Exception.h"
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

// Runs call, which may end only normally or in a coded exception of one of
// the blocks (code / 1000); any other coded exception aborts.
template <class Call>
void VX_FuzzGuarded(std::initializer_list<int> blocks, Call call)
{
    try {
        call();
    } catch (const GLIB_Exception& e) {
        for (int block : blocks)
            if (e.GetCode() / 1000 == block)
                return;
        std::fprintf(stderr, "unexpected exception %d\n", e.GetCode());
        std::abort();
    }
}
