#include "CPDF/CPDF_FontCore.h"

CPDF_FontCore::~CPDF_FontCore() = default;
