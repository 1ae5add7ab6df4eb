#pragma once
// The entries of the host's document table ("PDModel"): documents, pages, annotations and security over qpdf.
// Every other entry raises HOST_kErrUnsupported.

#include "host/HOST_FunctionTable.h"

class HOST_PDModelTable
{
public:
    static void Install(HOST_FunctionTable& table);
};
