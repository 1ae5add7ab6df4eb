#pragma once
// The host's object value as the system holds it: two 32-bit words, passed and
// returned by value; the host back end of the object layer keeps it as the
// native identity of its objects.

#include "host/HOST_DocTypes.h"

using PDFL_CosObj = HOST_CosObj;
