#pragma once
// Copying pages between documents, following separation plate sets, then the
// outline items and, on request, the page labels of the copied pages.

#include <cstdint>
#include <map>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/document/CPDF_PageCopyMap.h"

// Copies count pages from first of source into dest from destIndex on. With
// separations set, a page with "SeparationInfo" brings its whole plate set,
// whose copies share one new indirect "Pages" array. Labels are copied when
// labelFlag is 1. Throws 1128025 for a copy within one document.
void CPDF_CopyPages(const CPDF_Doc& dest, const CPDF_Doc& source, uint32_t first, uint32_t count, int32_t destIndex,
                    int32_t labelFlag, bool separations);
// The page at index (reused when it exists, otherwise made with the
// template's media box) after it took the template's attributes.
CPDF_Page CPDF_CopyPageAt(const CPDF_Doc& dest, const CPDF_Page& templatePage, int32_t index);
// Maps each plate's object id to its page index in source, matching the pages
// next to start first and indexing the whole document when they differ.
void CPDF_IndexPageObjects(const CPDF_Doc& source, uint32_t start, const GLOB_Object& plates,
                           std::map<GLOB_ObjectId, uint32_t>& map);
