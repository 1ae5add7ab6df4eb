#pragma once
// The entries of the host's support table ("AcroSupport") that the stand-in
// serves: memory, error texts and registered codes, published tables, path
// names and file systems, files and procedure-fed streams. Every other entry
// raises HOST_kErrUnsupported.

#include "host/HOST_FunctionTable.h"

class HOST_SupportTable
{
public:
    static void Install(HOST_FunctionTable& table);
};
