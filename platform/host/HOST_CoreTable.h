#pragma once
// The entries of the host's core table: raise, error frames and error code,
// atoms, callbacks, other extensions' tables, configuration answers and the
// plug-in's file name.

#include "host/HOST_FunctionTable.h"

class HOST_CoreTable
{
public:
    static void Install(HOST_FunctionTable& table);
};
