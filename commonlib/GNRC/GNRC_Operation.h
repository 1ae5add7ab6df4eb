#pragma once

#include <string>

#include "GNRC/GNRC_OperationCore.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class GNRC_AtomDict;
class GNRC_CancelCallback;

// Counted value handle of a long-running operation. Copies share the core;
// the last one deletes it.
class GNRC_Operation : public TMPL_ReferenceCountPointer<GNRC_OperationCore> {
public:
    // Holds a new null operation (does nothing, answers true): never null.
    GNRC_Operation();
    // Takes ownership of the core; a null core gives a null handle, which must
    // not be executed.
    explicit GNRC_Operation(GNRC_OperationCore* core);

    std::string GetName() const;
    std::wstring GetDescription() const;
    // Runs the operation: true when done, false when cancelled.
    bool Execute(GNRC_AtomDict* results) const;
    GNRC_CancelCallback* GetCancelCallback() const;
    void SetCancelCallback(GNRC_CancelCallback* callback, double interval) const;

private:
    GNRC_OperationCore& Core() const;
};
