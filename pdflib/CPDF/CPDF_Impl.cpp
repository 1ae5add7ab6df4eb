#include "CPDF/CPDF_Impl.h"

CPDF_Impl::~CPDF_Impl() = default;
