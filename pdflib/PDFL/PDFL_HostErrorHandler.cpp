#include "PDFL/PDFL_HostCall.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"

PDFL_HostErrorHandler gPDFL_HostErrorHandler = nullptr;

PDFL_HostErrorHandler PDFL_SetHostErrorHandler(PDFL_HostErrorHandler handler)
{
    PDFL_HostErrorHandler previous = gPDFL_HostErrorHandler;
    gPDFL_HostErrorHandler = handler;
    return previous;
}

void PDFL_MissingHostEntry(int entry, const char* file, int line)
{
    GLIB_OStringStream message;
    message << "table!=nullptr&&table[entry]!=nullptr :: entry " << entry << " of the host table is not bound";
    throw GLIB_Exception(1125003, message.str(), file, line);
}
