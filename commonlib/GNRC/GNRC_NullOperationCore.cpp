#include "GNRC/GNRC_NullOperationCore.h"

GNRC_NullOperationCore::GNRC_NullOperationCore(const std::string& name, const std::wstring& description)
    : GNRC_OperationCore(name, description, nullptr, 0.5)
{
}

bool GNRC_NullOperationCore::Execute(GNRC_AtomDict*)
{
    return true;
}
