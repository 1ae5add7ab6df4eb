#pragma once
// TENG_CreateContext: creates the engine context for a page, sets it up and
// reads the page's content elements into it (TENG_InitContext). A build that
// reports failure ends with 1227001 "Failed to build the display list"; any
// failure or cancel leaves no context behind.

#include <memory>

class CPDE_ElementParser;
class TENG_EngineContext;
struct TENG_EngineParameters;

std::unique_ptr<TENG_EngineContext> TENG_CreateContext(const double pageBox[4],
                                                       const TENG_EngineParameters& parameters,
                                                       CPDE_ElementParser* source);
