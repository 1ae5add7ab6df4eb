#pragma once
// TENG_CreateContext: creates the engine context for a page, sets it up and
// reads the page's content elements into it. Until the page set-up exists it
// makes an empty context with the set-up's limits, tolerance and grid for the
// page box and the parameters, polling for a cancel as the build will.

#include <memory>

class CPDE_ElementParser;
class TENG_EngineContext;
struct TENG_EngineParameters;

std::unique_ptr<TENG_EngineContext> TENG_CreateContext(const double pageBox[4],
                                                       const TENG_EngineParameters& parameters,
                                                       CPDE_ElementParser* source);
