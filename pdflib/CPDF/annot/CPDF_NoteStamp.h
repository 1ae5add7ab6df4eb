#pragma once
// Note stamps: a small stamp annotation with its own appearance and a
// companion popup, placed at the top-left corner of a page's visible area.

#include <string>

#include "CPDF/document/CPDF_Page.h"
#include "GRPH/GRPH_Rect.h"

// The 20 x 20 box of the standard note icons.
extern const GRPH_Rect CPDF_NoteIconBox;
// Appended to a stamp's name to name its popup.
extern const std::string CPDF_NoteStampPopupSuffix;
// Appearance content streams of the information, warning and stop icons.
extern const std::string CPDF_NoteIconInfo;
extern const std::string CPDF_NoteIconWarning;
extern const std::string CPDF_NoteIconStop;

// Replaces the page's note stamp of that name by a new one. color points to
// three components (RGB). rect is placed relative to the top-left corner of
// the page's visible box; the popup covers that box scaled by popupScale.
void CPDF_AddNoteStamp(const CPDF_Page& page, const std::string& contents, bool open, const std::string& name,
                       const std::string& title, const std::string& appearance, int32_t flags, const double* color,
                       const GRPH_Rect& rect, const GRPH_Rect& appearanceBox, double popupScale);
// Removes the first stamp of that name and the first popup of its popup name.
void CPDF_RemoveNoteStamps(const std::string& name, const CPDF_Page& page);
// Sets "M" of the page's first annotation of that name; nothing when there is none.
void CPDF_SetNoteStampDate(const std::string& name, const CPDF_Page& page, const std::string& date);
