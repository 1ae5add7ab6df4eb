#pragma once

#include "GLIB/GLIB_Exception.h"

// The exception type of one module, named by an empty tag type, so that a
// handler can catch one module's failures or (as GLIB_Exception) all of them:
//   struct Tag_GFIL_Exception {};
//   using GFIL_Exception = GLIB_DerivedException<Tag_GFIL_Exception>;
template <class Tag>
class GLIB_DerivedException : public GLIB_Exception
{
public:
    using GLIB_Exception::GLIB_Exception;
    GLIB_DerivedException() = default;
    GLIB_DerivedException(const GLIB_DerivedException&) = default;
    GLIB_DerivedException& operator=(const GLIB_DerivedException&) = default;
    ~GLIB_DerivedException() override = default;
};
