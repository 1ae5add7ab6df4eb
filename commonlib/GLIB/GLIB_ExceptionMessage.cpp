#include "GLIB/GLIB_ExceptionMessage.h"

GLIB_ExceptionMessage::GLIB_ExceptionMessage(const GLIB_Exception& exception) : m_Exception(exception) {}

std::string GLIB_ExceptionMessage::Describe() const
{
    return m_Exception.GetNarrowMessage();
}
