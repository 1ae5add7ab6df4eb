#pragma once

#include "GLIB/GLIB_Exception.h"

// Exceptions of the generic utilities (operations, atoms, date and time,
// spill cache) carry codes of block 1206.
struct Tag_GNRC_Exception {};

using GNRC_Exception = GLIB_DerivedException<Tag_GNRC_Exception>;
