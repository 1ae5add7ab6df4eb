#pragma once
// The process-wide screening tables: calibration names (a list in the order
// added), screen systems (keyed by display name in byte order, addressed by
// position in that order) and screen templates (keyed by template name).
// The screening reader fills them; the halftone writer and the screen
// recognition read them. Positions out of range give an empty record or
// -1, never a read outside the tables.

#include <cstdint>
#include <string>
#include <vector>

#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreenTemplate.h"

// Empties all three tables.
void TSIF_ClearTables();

void TSIF_AddCalibrationName(const std::string& name);
int32_t TSIF_GetCalibrationCount();
// The name at a position; empty when the list is empty or the position is out of range.
std::string TSIF_GetCalibrationName(int32_t position);
// First position of an equal name, -1 when none.
int32_t TSIF_FindCalibrationIndex(const std::string& name);

// Stores the record under its display name, replacing a record of that name.
void TSIF_AddScreenSystem(const TSIF_ScreenSystem& system);
int32_t TSIF_GetScreenSystemCount();
// Copies the record at a position; an out-of-range position gives the
// empty (not valid) record.
void TSIF_GetScreenSystem(TSIF_ScreenSystem& out, int32_t position);
// The display name of the record at a position; empty when out of range.
std::string TSIF_GetScreenSystemDisplayName(int32_t position);
// The position of a display name, -1 when absent.
int32_t TSIF_FindScreenSystemIndex(const std::string& displayName);
bool TSIF_HasScreenSystem(const std::string& displayName);
// Removes the record stored under a display name, if any.
void TSIF_RemoveScreenSystem(const std::string& displayName);
// Copies the record stored under a display name. A name not in the table
// gets the empty record stored under it first, so that it has a position
// from then on.
void TSIF_GetScreenSystemByName(TSIF_ScreenSystem& out, const std::string& displayName);

// Adds a colorant to a template, creating the template when missing.
void TSIF_AddTemplateColorant(const std::string& templateName, const std::string& colorant, double angle);
// The template of that name, or an empty one; nothing is created.
TSIF_ScreenTemplate TSIF_FindScreenTemplate(const std::string& templateName);

// The colorant's position in the template of the system at a position.
int32_t TSIF_FindTemplateColorantIndex(int32_t systemPosition, const std::string& colorant);
// Screen type 2: position of the system's first colorant entry of that
// name; other types: TSIF_FindTemplateColorantIndex. -1 when absent.
int32_t TSIF_FindColorantIndex(int32_t systemPosition, const std::string& colorant);
// One template position per colorant: of the entry its colorant entry (or
// the "Default" entry) picks, else of the one "Default" picks (may be -1).
void TSIF_MapColorantsToTemplate(std::vector<int32_t>& out, int32_t systemPosition,
                                 const std::vector<std::string>& colorants);
// The angle of a template entry of the system at a position; the entry
// position must name an entry (std::out_of_range otherwise), an out-of-range
// system position gives 0.
double TSIF_GetTemplateColorantAngle(int32_t systemPosition, int32_t entryPosition);
