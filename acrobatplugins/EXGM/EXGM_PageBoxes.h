#pragma once
// Page boxes read and written directly in the page dictionaries, and the
// stamp of the last geometry change in the document catalog.
//
// Rectangles are the host's 16.16 records (left, top, right, bottom) in
// default page space; box arrays in the file hold [left bottom right top].
// Media and crop boxes are inherited through the page tree, the other boxes
// are the page's own. A getter answers true only when it found the box
// itself; when a fallback supplies it (trim, art and bleed fall back on the
// crop box, the crop box on the media box, the media box on the host's) the
// rectangle is filled and the answer is false. Malformed entries are logged
// at WARNING and treated as absent; the visible part of a page (crop box
// clipped by media box) goes through the host's own setters so that the
// host learns when it grows.
//
// The stamp: catalog /VAXO_Tools (an indirect dictionary) /Geometry (a
// direct dictionary) /ModDate, a PDF date string of the local time.

#include "host/HOST_DocTypes.h"

#include <string>

bool EXGM_ReadRectNumber(HOST_CosObj number, HOST_Fixed* value);
bool EXGM_GetRect(HOST_CosObj dict, HOST_Atom key, HOST_FixedRect* rect);
void EXGM_SetRect(HOST_CosObj dict, HOST_Atom key, const HOST_FixedRect& rect);
bool EXGM_GetInheritedRect(HOST_CosObj dict, HOST_Atom key, HOST_FixedRect* rect);

bool EXGM_GetMediaBox(HOST_PDPage page, HOST_FixedRect* rect);
bool EXGM_GetCropBox(HOST_PDPage page, HOST_FixedRect* rect);
bool EXGM_GetTrimBox(HOST_PDPage page, HOST_FixedRect* rect);
bool EXGM_GetArtBox(HOST_PDPage page, HOST_FixedRect* rect);
bool EXGM_GetBleedBox(HOST_PDPage page, HOST_FixedRect* rect);

void EXGM_SetMediaBox(HOST_PDPage page, const HOST_FixedRect& rect);
void EXGM_SetCropBox(HOST_PDPage page, const HOST_FixedRect& rect);
// Writes "TrimBox" and "VAXO_TrimBox".
void EXGM_SetTrimBox(HOST_PDPage page, const HOST_FixedRect& rect);
void EXGM_SetArtBox(HOST_PDPage page, const HOST_FixedRect& rect);
void EXGM_SetBleedBox(HOST_PDPage page, const HOST_FixedRect& rect);

// Box types shared by the tools, the dialogs and these accessors.
enum EXGM_BoxType
{
    EXGM_kMediaBox = 0,
    EXGM_kCropBox = 1,
    EXGM_kTrimBox = 2,
    EXGM_kArtBox = 3,
    EXGM_kBleedBox = 4
};
// The getter of the box type (false and nothing read for another value).
bool EXGM_GetBox(int boxType, HOST_PDPage page, HOST_FixedRect* rect);

// left and bottom the larger, right and top the smaller (no emptiness check).
void EXGM_IntersectRects(const HOST_FixedRect& a, const HOST_FixedRect& b, HOST_FixedRect* out);

void EXGM_SetModDate(HOST_PDDoc doc);
// The current local time as a PDF date ("D:YYYYMMDDHHmmSS" and Z or +HH'mm').
std::string EXGM_FormatPDFDate();
// The same for a given moment and offset from UTC in minutes (east positive).
std::string EXGM_FormatPDFDateAt(int year, int month, int day, int hour, int minute, int second,
                                 long utcOffsetMinutes);
