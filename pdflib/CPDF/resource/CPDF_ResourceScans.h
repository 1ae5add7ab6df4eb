#pragma once
// Questions about everything a page draws with, its resources and every
// resources dictionary nested in them (form XObjects, tiling patterns,
// Type 3 fonts) included.

class CPDF_Page;

// True when some pattern reachable from the page is a tiling pattern.
bool CPDF_PageHasTilingPattern(const CPDF_Page& page);
// True when some font reachable from the page is not a Type 3 font.
bool CPDF_PageHasNonType3Font(const CPDF_Page& page);
