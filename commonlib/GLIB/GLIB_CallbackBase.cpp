#include "GLIB/GLIB_CallbackBase.h"

GLIB_CallbackBase::~GLIB_CallbackBase() = default;
