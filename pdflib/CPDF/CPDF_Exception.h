#pragma once
// The exception type of the PDF content module (documents, pages, content,
// colours); its codes are of the block 1128.

#include "GLIB/GLIB_DerivedException.h"

struct Tag_CPDF_Exception {};
using CPDF_Exception = GLIB_DerivedException<Tag_CPDF_Exception>;
