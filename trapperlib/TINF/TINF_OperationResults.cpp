#include "TINF/TINF_OperationResults.h"

TINF_OperationResults::TINF_OperationResults() = default;

TINF_OperationResults::~TINF_OperationResults() = default;
