#pragma once
// Failure: runs f and gives the code and narrow message of the GLIB_Exception
// it throws, or {0, ""} when it returns, so that a test can check both the
// code and the text of a refusal in one comparison.

#include <string>
#include <utility>

#include "GLIB/GLIB_Exception.h"

template <class F>
std::pair<int, std::string> Failure(F&& f)
{
    try {
        f();
    } catch (const GLIB_Exception& e) {
        return {e.GetCode(), e.GetNarrowMessage()};
    }
    return {0, ""};
}
