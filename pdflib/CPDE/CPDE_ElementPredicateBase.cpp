#include "CPDE/CPDE_ElementPredicateBase.h"

CPDE_ElementPredicateBase::~CPDE_ElementPredicateBase() = default;
