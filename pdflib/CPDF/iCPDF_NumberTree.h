#pragma once
// The few number-tree operations that page labels need.

#include <cstdint>

#include "GLOB/GLOB_Object.h"

// The entry with the greatest key not above key, searching "Nums" and "Kids"
// (a node met twice on one path is not searched again).
bool iCPDF_NumberTreeFloor(const GLOB_Object& root, int32_t key, int32_t& foundKey, GLOB_Object& value);
// Inserts or replaces key in the root's flat "Nums" array, keeping keys in order.
void iCPDF_NumberTreeInsert(const GLOB_Object& root, int32_t key, const GLOB_Object& value);
