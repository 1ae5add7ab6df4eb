#pragma once
// The security-data record of the standard security handler, as the system
// fills it: PDModel entry 109 hands one out, entry 110 takes it back filled.

#include "host/HOST_DocTypes.h"

using PDFL_StdSecurityData = HOST_StdSecurityData;
