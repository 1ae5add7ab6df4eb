#pragma once

#include "GNRC/GNRC_Operation.h"

class GNRC_CancelCallback;

// Attaches a callback to an operation for the lifetime of the scope; the
// scope holds its own counted copy of the operation.
class GNRC_CancelCallbackScope {
public:
    GNRC_CancelCallbackScope(const GNRC_Operation& operation, GNRC_CancelCallback* callback,
                             double interval);
    // Detaches: null callback, interval 0.0.
    ~GNRC_CancelCallbackScope();

    GNRC_CancelCallbackScope(const GNRC_CancelCallbackScope&) = delete;
    GNRC_CancelCallbackScope& operator=(const GNRC_CancelCallbackScope&) = delete;

private:
    GNRC_Operation m_operation;
};
