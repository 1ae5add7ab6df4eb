#include "GLIB/GLIB_FatalException.h"

#include "GLIB/GLIB_TextConversion.h"

#include <ostream>

std::ostream& GLIB_WriteFatalException(std::ostream& out, const GLIB_FatalException& exception)
{
    return out << GLIB_WideToNarrow(exception.GetText());
}

std::wostream& GLIB_WriteFatalExceptionWide(std::wostream& out, const GLIB_FatalException& exception)
{
    return out << exception.GetText();
}
