#pragma once

#include <sstream>

// Narrow string stream in which message texts are composed.
class GLIB_OStringStream : public std::ostringstream
{
public:
    using std::ostringstream::ostringstream;
};
