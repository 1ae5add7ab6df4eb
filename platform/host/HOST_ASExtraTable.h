#pragma once
// The entries of the host's extra support table ("ASExtra"): host text objects.
// Every other entry raises HOST_kErrUnsupported.

#include "host/HOST_FunctionTable.h"

class HOST_ASExtraTable
{
public:
    static void Install(HOST_FunctionTable& table);
};
