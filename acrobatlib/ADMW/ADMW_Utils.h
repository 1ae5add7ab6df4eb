#pragma once
// The toolbox of every dialog of the plug-ins: texts from the plug-in's string
// resources, the message boxes (note, error, question, warning, unexpected
// exception), one-line accessors of dialog items by item number, the unit
// setting of numeric fields, the modifier keys, and dashed lines and hatching
// for items that draw themselves. Free functions; the only state is the unit
// code, the resource context and the icon suite.
//
// Message boxes save and restore the host cursor, switch the host's wait
// state off, are parented to the front document's window (none without an
// open document), are bracketed by the host's begin-modal and end-modal
// calls, and carry the host's name as their title.

#include "adm/ADM_Suites.h"

#include <cstdint>
#include <string>

class GLIB_Exception;

// Modifier bits of ADMW_GetModifierKeys.
constexpr std::uint32_t ADMW_kShiftKey = 0x20;
constexpr std::uint32_t ADMW_kControlKey = 0x40;
constexpr std::uint32_t ADMW_kAltKey = 0x80;
constexpr std::uint32_t ADMW_kSpaceKey = 0x200;

// Unit codes of the plug-ins.
constexpr std::int32_t ADMW_kPoints = 0;
constexpr std::int32_t ADMW_kInches = 1;
constexpr std::int32_t ADMW_kMillimetres = 2;

// The current unit code (-1 until set).
extern std::int32_t ADMW_UnitsCode;

// --- resource strings ---
// Makes a fresh resource context over the plug-in's module.
void ADMW_ResetResourceContext();
// String n of the plug-in; empty with an ERROR line when there is none.
std::string ADMW_GetResourceString(ADMPluginRef plugin, std::int64_t id);
// The string formatted with the arguments (at most 511 characters).
std::string ADMW_FormatResourceString(std::int64_t id, ...);

// --- message boxes ---
void ADMW_AlertNote(const char* text);
void ADMW_AlertNoteID(std::int64_t id);
void ADMW_AlertError(const char* text);
void ADMW_AlertErrorID(std::int64_t id);
void ADMW_AlertErrorIDWithText(std::int64_t id, const char* text);
// 1 Yes, 0 No, 2 Cancel or anything else.
int ADMW_AskQuestionID(std::int64_t id);
bool ADMW_AskWarningID(std::int64_t id);
// The text of the exception's code (the whole code), else string 19000, with
// the exception's message.
void ADMW_ReportException(const GLIB_Exception& exception);

// --- dialog items by number ---
void ADMW_EnableItem(ADMDialogRef dialog, std::int32_t item, bool enable, bool redraw);
void ADMW_ShowItem(ADMDialogRef dialog, std::int32_t item, bool show);
void ADMW_SetItemText(ADMDialogRef dialog, std::int32_t item, const char* text);
std::string ADMW_GetItemText(ADMDialogRef dialog, std::int32_t item);
void ADMW_SetItemBooleanValue(ADMDialogRef dialog, std::int32_t item, bool value);
bool ADMW_GetItemBooleanValue(ADMDialogRef dialog, std::int32_t item);
void ADMW_SetItemIntValue(ADMDialogRef dialog, std::int32_t item, std::int32_t value);
std::int32_t ADMW_GetItemIntValue(ADMDialogRef dialog, std::int32_t item);
void ADMW_SetItemFloatValue(ADMDialogRef dialog, std::int32_t item, float value);
float ADMW_GetItemFloatValue(ADMDialogRef dialog, std::int32_t item);
void ADMW_SetItemFloatRange(ADMDialogRef dialog, std::int32_t item, float minimum, float maximum,
                            std::int32_t precision, bool percent);
void ADMW_SelectListEntry(ADMDialogRef dialog, std::int32_t item, std::int32_t index);
std::int32_t ADMW_GetSelectedListEntry(ADMDialogRef dialog, std::int32_t item);
void ADMW_MoveItemByID(ADMDialogRef dialog, std::int32_t item, std::int32_t x, std::int32_t y);
void ADMW_MoveItem(ADMItemRef item, std::int32_t x, std::int32_t y);
void ADMW_SetItemUnits(ADMDialogRef dialog, std::int32_t item);
// Sets an item's text from narrow text in the host script through a host text object.
void ADMW_SetItemTextInScript(ADMItemRef item, const char* text, std::uint64_t script);

// --- units ---
void ADMW_SetUnits(std::int32_t code);
std::int32_t ADMW_GetUnits();
std::string ADMW_UnitsToText(std::int32_t code);
std::int32_t ADMW_TextToUnits(const std::string& text);

// --- other ---
std::uint32_t ADMW_GetModifierKeys();
void ADMW_AcquireIconSuite();
void ADMW_ReleaseIconSuite();
bool ADMW_HasIconSuite();
void ADMW_DrawDashedLine(ADMDrawerRef drawer, ADM_Point from, ADM_Point to, const ADM_RGBColor& first,
                         const ADM_RGBColor& second, std::int32_t dashLength, bool singleColor);
void ADMW_DrawDashedRect(ADMDrawerRef drawer, const ADM_Rect& r, const ADM_RGBColor& first,
                         const ADM_RGBColor& second, std::int32_t dashLength, bool singleColor);
void ADMW_DrawHatch(ADMDrawerRef drawer, const ADM_Rect& r, const ADM_RGBColor& first, const ADM_RGBColor& second,
                    std::int32_t dashLength, std::int32_t lineCount, bool singleColor);
