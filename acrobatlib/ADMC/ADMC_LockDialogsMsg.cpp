#include "ADMC/ADMC_LockDialogsMsg.h"

std::string ADMC_LockDialogsMsg::Describe() const
{
    return std::string("ADMC_LockDialogsMsg lock=") + (lock ? "true" : "false");
}
