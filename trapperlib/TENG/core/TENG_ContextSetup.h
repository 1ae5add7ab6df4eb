#pragma once
// Setting the engine up for a page, and the per-object questions of the PDF
// side: which kinds of objects the page holds, the properties of one object
// as a TSIF_ObjectSpec, which objects overprint, and the halftone screen and
// calibration curve of every object.
//
// Element types as the engine reports them: 0 filled, 1 stroked, 2 text,
// 3 images, 4 masked images, 5 gradients, 6 copydot, 7 CT/LW, 8 complex
// bitmaps, 9 PS bypass, 10 OPI bypass, 11 OPI proxy, 12 transparent objects.
// Object categories (the bits of TENG_GetObjectKinds): 0 paths, 1 text,
// 2 images, 3 gradients, 4 copydot, 5 CT/LW, 6 PS bypass, 7 OPI bypass,
// 8 OPI proxy.
//
// Not reentrant: the property query keeps per-separation scratch.

#include <cstdint>
#include <memory>
#include <vector>

#include "TENG/input/TENG_InputObjectRecord.h"
#include "TPDF/TPDF_TintRecord.h"

class CPDE_ElementParser;
class TENG_EngineContext;
class TENG_PropertyTable;
class TSIF_ObjectSpec;
struct TENG_EngineParameters;

// The grid cell size of a page box x0, y0, x1, y1: the square root of its
// area over 750000, within 1 to 4 (1 when not a number).
double TENG_PageSizeFactor(const double pageBox[4]);

// Makes and builds the context; false when the build reported failure (the
// context is then destroyed). Exceptions pass after the context is freed.
bool TENG_InitContext(CPDE_ElementParser* source, const double pageBox[4], const TENG_EngineParameters& parameters,
                      std::unique_ptr<TENG_EngineContext>& result);
// Copies the parameters into the context (the separations stay the same);
// when a separation changed between transparent and not, the objects'
// transparent flags are set again and the regions grouped again.
void TENG_SetParameters(TENG_EngineContext& context, const TENG_EngineParameters& parameters);

// The category of an object (FATAL "Unsupported type " for a type outside 0..9).
int32_t TENG_ObjectCategory(const TENG_EngineContext& context, int32_t object);
// The category bits present on the page, `count` categories at most.
void TENG_GetObjectKinds(const TENG_EngineContext& context, int32_t count, uint32_t& bits);

// False when no object has the ID (outputs untouched).
bool TENG_ObjectProperties(const TENG_EngineContext& context, int32_t objectId, int32_t& elementType,
                           bool& hasColour, TPDF_TintList& colours, bool& stroked, bool& text, bool& transparent);
// The object description stays as given for an ID no object has.
void TENG_GetObjectProperties(const TENG_EngineContext& context, int32_t objectId, TSIF_ObjectSpec& spec);
// The screen ID of an object's property index: -2 for -2, -1 for another
// negative index, else the key of the table entry.
int32_t TENG_ObjectScreenId(const TENG_EngineContext& context, int32_t object);

// Sets the first list's objects to overprint and the second's to knock out;
// rebuilds the map once when any changed (1227001 when that rebuild fails).
// An object under which hidden objects were left out of the map is not set
// to overprint: 1227001, nothing changed.
void TENG_SetObjectOverprint(TENG_EngineContext& context, const std::vector<int32_t>& overprint,
                             const std::vector<int32_t>& knockout);
// After an object's separation paint changed: its transparent flag again.
void TENG_RefreshTransparentFlag(TENG_EngineContext& context, int32_t object);
// Rebuilds the geometry up to the last object; throws 1227001 (the analysis
// marked incomplete) when the rebuild fails or no rebuild is installed.
void TENG_RebootAllOrThrow(TENG_EngineContext& context, int32_t last, int finalFlag, const char* source);

// Screens.
void TENG_GetScreenableObjects(const TENG_EngineContext& context, std::vector<int32_t>& ids);
void TENG_GetObjectScreens(const TENG_EngineContext& context, std::vector<int32_t>& screenIds,
                           std::vector<int32_t>& curves, std::vector<int32_t>* indices, TENG_PropertyTable* table);
int32_t TENG_ResetObjectScreens(TENG_EngineContext& context);
void TENG_SetObjectScreen(TENG_EngineContext& context, int32_t objectId, int32_t screenId, int32_t curve,
                          const std::vector<int32_t>& screenData);
void TENG_SetAllObjectsScreen(TENG_EngineContext& context, int32_t screenId, int32_t curve,
                              const std::vector<int32_t>& screenData);
void TENG_RestoreObjectScreens(TENG_EngineContext& context, const std::vector<int32_t>& indices,
                               const std::vector<int32_t>& curves, const std::vector<int32_t>& positions,
                               const TENG_PropertyTable& table);
