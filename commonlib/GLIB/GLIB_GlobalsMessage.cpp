#include "GLIB/GLIB_GlobalsMessage.h"

std::string GLIB_GlobalsMessage::Describe() const
{
    return "GLIB_GlobalsMessage";
}
