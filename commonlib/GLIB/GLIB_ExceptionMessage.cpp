#include "GLIB/GLIB_ExceptionMessage.h"

std::string GLIB_ExceptionMessage::Describe() const { return m_Exception.GetNarrowMessage(); }
