#include "GNRC/GNRC_CancelCallbackScope.h"

GNRC_CancelCallbackScope::GNRC_CancelCallbackScope(const GNRC_Operation& operation,
                                                   GNRC_CancelCallback* callback, double interval)
    : m_operation(operation)
{
    m_operation.SetCancelCallback(callback, interval);
}

GNRC_CancelCallbackScope::~GNRC_CancelCallbackScope()
{
    m_operation.SetCancelCallback(nullptr, 0.0);
}
