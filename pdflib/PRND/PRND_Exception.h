#pragma once
// The exception type of the page-rendering module; its codes are of the block 1603.

#include "GLIB/GLIB_DerivedException.h"

struct Tag_PRND_Exception {};
using PRND_Exception = GLIB_DerivedException<Tag_PRND_Exception>;
