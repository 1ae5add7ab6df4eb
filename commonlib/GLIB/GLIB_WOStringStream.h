#pragma once

#include <sstream>

// Wide string stream in which message texts are composed.
class GLIB_WOStringStream : public std::wostringstream
{
public:
    using std::wostringstream::wostringstream;
};
