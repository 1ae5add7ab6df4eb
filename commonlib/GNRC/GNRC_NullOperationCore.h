#pragma once

#include "GNRC/GNRC_OperationCore.h"

// An operation that does nothing and succeeds: the body of a default
// GNRC_Operation, and a placeholder in operation lists.
class GNRC_NullOperationCore : public GNRC_OperationCore {
public:
    GNRC_NullOperationCore() = default;
    // Named placeholder: no callback, report interval 0.5 s.
    GNRC_NullOperationCore(const std::string& name, const std::wstring& description);

    bool Execute(GNRC_AtomDict* results) override;
};
