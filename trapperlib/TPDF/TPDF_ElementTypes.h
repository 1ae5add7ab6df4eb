#pragma once
// Element types: the one small vocabulary in which trapping and screening
// see page objects. A content element is a filled or stroked path, a text
// string, an image or image mask, a shading, or one of the form XObjects
// that carry special prepress data (raster-image data, CEPS data, bypass
// proxies). Types group into kinds (the screening feature's coarser view)
// and into categories. Also here: reading and writing the halftone screen of
// one element.

#include <cstdint>
#include <string>
#include <vector>

#include "TPDF/screen/TPDF_Halftone.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class CPDE_Element;

enum TPDF_ElementType : int32_t {
    TPDF_ET_None = -1,
    TPDF_ET_FilledPath = 0,      // b, B, b*, B*, f, f*
    TPDF_ET_StrokedPath = 1,     // s, S
    TPDF_ET_Text = 2,
    TPDF_ET_Image = 3,
    TPDF_ET_ImageMask = 4,
    TPDF_ET_Shading = 5,
    TPDF_ET_RasterImageForm = 6,
    TPDF_ET_CepsForm = 7,
    TPDF_ET_ComplexBitmap = 8,   // set by the trap engine only
    TPDF_ET_BypassProxyForm = 9,
    TPDF_ET_OPIBypassProxyForm = 10
};

// The groups of the types (the screening feature's kinds).
enum TPDF_ElementKind : int32_t {
    TPDF_EK_None = -1,
    TPDF_EK_Path = 0,
    TPDF_EK_Text = 1,
    TPDF_EK_Image = 2,
    TPDF_EK_Shading = 3,
    TPDF_EK_RasterImageForm = 4,
    TPDF_EK_CepsForm = 5,
    TPDF_EK_BypassProxyForm = 6,
    TPDF_EK_OPIBypassProxyForm = 7
};

enum TPDF_ElementCategory : int32_t {
    TPDF_EC_Shading = 0,
    TPDF_EC_BypassProxy = 1,
    TPDF_EC_Object = 2,
    TPDF_EC_ComplexBitmap = 3
};

// The group of a type: 0 paths, 1 text, 2 images (3, 4, 8), 3 shading,
// 4 to 7 the forms of types 6, 7, 9 and 10; -1 for any other code.
int32_t TPDF_GetElementTypeKind(int32_t type);
// 0 shading, 1 bypass proxies, 2 text, images and data forms (2, 3, 6, 7),
// 3 complex bitmaps. Types without a category (0, 1, 4 and codes outside
// 0 to 10) are a programming error: a FATAL log message, which throws
// GLIB_FatalException.
int32_t TPDF_GetElementTypeCategory(int32_t type);
// The type of a content element (TPDF_ET_None for text objects, mark
// points, PostScript XObjects, raw operators, paths that paint nothing and
// forms without special data).
int32_t TPDF_GetElementType(const CPDE_Element& element);

// Form predicates; false for every element that is no form XObject.
bool TPDF_IsCepsForm(const CPDE_Element& element);
bool TPDF_IsRasterImageForm(const CPDE_Element& element);
bool TPDF_IsOPIBypassProxyForm(const CPDE_Element& element);
// A bypass proxy that is not an OPI bypass proxy.
bool TPDF_IsBypassProxyForm(const CPDE_Element& element);
// An OPI placeholder, judged under the element's transformation matrix.
bool TPDF_IsOPIForm(const CPDE_Element& element);

// The element's marks hold a "VAXO_ElementScreened" mark.
bool TPDF_HasElementScreenedMark(const CPDE_Element& element);
// The screen of the element's halftone: -2/-2 without one (or, with
// onlyMarked, when the element carries no screening mark), the recognised
// screen of the screening tables, else -1/-1.
TPDF_PageScreenInfo TPDF_GetElementScreen(const CPDE_Element& element, const std::vector<std::string>& colorants,
                                          bool onlyMarked);
// Gives the element the screen's halftone; with mark, a screening mark
// naming the screen replaces the element's own, else its screening marks go
// ("VAXO_PageScreened" marks stay).
void TPDF_SetElementScreen(CPDE_Element& element, const TPDF_Halftone& screen, bool mark);
