#include "PPTL/iPPTL_Fatal.h"

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"

void iPPTL_Fatal(const std::string& text, const char* file, int line)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), file, line);
    // The log throws for the fatal level; this only keeps the promise made
    // to the compiler should a handler ever return.
    throw GLIB_FatalException(GLIB_NarrowToWide(text));
}

void iPPTL_Error(const std::string& text, const char* file, int line)
{
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), file, line);
}
