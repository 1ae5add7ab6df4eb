#pragma once
// Page labels of a document: the catalog's "PageLabels" number tree.

#include <cstddef>
#include <cstdint>
#include <vector>

class GLOB_Doc;

// Writes the label of page index into buffer (always terminated, cut to
// size): the range's prefix, then its number in the range's style. Empty for
// an index at or past the page count; the decimal index + 1 without labels.
void CPDF_GetPageLabel(const GLOB_Doc& doc, uint32_t index, char* buffer, size_t size);
// Labels the pages that a page copy placed at destStart, destStart + 1, ...
// with the texts of the listed source pages' labels, as prefix-only labels.
// The destination's other pages keep the labels they had.
void CPDF_CopyPageLabels(const GLOB_Doc& dest, const GLOB_Doc& source, const std::vector<uint32_t>& sourcePages,
                         int32_t destStart);
// Removes "PageLabels" from the catalog.
void CPDF_RemovePageLabels(const GLOB_Doc& doc);
// The "Count" of the catalog's page tree root; 0 without one.
uint32_t CPDF_GetDocPageCount(const GLOB_Doc& doc);
