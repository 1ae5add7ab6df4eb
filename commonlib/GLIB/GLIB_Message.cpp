#include "GLIB/GLIB_Message.h"

GLIB_Message::~GLIB_Message() = default;
