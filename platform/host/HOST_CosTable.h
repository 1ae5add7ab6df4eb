#pragma once
// The entries of the host's object table ("Cos"): objects, dictionaries, arrays, streams and object-level documents over qpdf.
// Every other entry raises HOST_kErrUnsupported.

#include "host/HOST_FunctionTable.h"

class HOST_CosTable
{
public:
    static void Install(HOST_FunctionTable& table);
};
