#include "TINF/TINF_OperationRun.h"

int32_t TINF_RunOperations(const std::vector<GNRC_Operation>& operations, GNRC_AtomDict* results,
                           GNRC_CancelCallback* callback, double interval)
{
    for (std::size_t i = 0; i < operations.size(); ++i) {
        operations[i].SetCancelCallback(callback, interval);
        if (!operations[i].Execute(results))
            return static_cast<int32_t>(i);
    }
    return -1;
}
