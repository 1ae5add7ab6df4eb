#pragma once
// The trap engine's entries for the display list: at most one engine context
// per process, created for a page by TENG_CreateDisplayList and destroyed by
// TENG_DestroyDisplayList. The display-list core is the only owner.
//
// TENG_Exception codes: 1227001 general engine failure ("Invalid display
// list."), 1227002 a colour space the engine cannot take, 1227005 a second
// display list while one exists. 1227003 and 1227004 are user messages of
// the bitmap bail-out.

#include "TENG/TENG_Exception.h"

class CPDE_ElementParser;
class GNRC_CancelCallback;
class TENG_EngineContext;
struct TENG_EngineParameters;

inline constexpr int TENG_kEngineFailure = TENG_ErrUnsupportedInput;
inline constexpr int TENG_kColourSpaceRefused = TENG_ErrColorMatching;
inline constexpr int TENG_kDisplayListExists = 1227005;

// Creates, sets up and builds the context for the page under a progress scope
// of the callback, and makes it current. Throws 1227005 while a context is
// current (which stays as it was); a failure or cancel of the build leaves no
// context current and no callback stored.
TENG_EngineContext* TENG_CreateDisplayList(const double pageBox[4], const TENG_EngineParameters& parameters,
                                           CPDE_ElementParser* source, GNRC_CancelCallback* callback);

// Destroys the current context (null: nothing). Throws 1227001 for any other
// context, which is not touched.
void TENG_DestroyDisplayList(TENG_EngineContext* context);

// The current context, or null.
TENG_EngineContext* TENG_GetCurrentContext();
