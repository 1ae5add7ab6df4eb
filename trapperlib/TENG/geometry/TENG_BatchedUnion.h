#pragma once
// Batched union of sub-paths: the second group of a path set (sub-paths from
// groupSplit on) replaced by its union, computed in steps that each add a
// limited amount of new material to a result that is already planar, so that
// thousands of overlapping outlines (glyphs of a text, bands of a blend,
// pieces of a dashed stroke) are never intersected all against all. Group 1
// is carried through unchanged and the union is appended after it.
//
// Every variant takes scratch path sets distinct from the merged set and from
// each other, with the same tolerances; they are cleared and left in an
// unspecified state. 1 on success; 0 on failure with the merged set as it was.
// A failing first attempt is repeated once with pardlim twenty times finer.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_Smoothing.h"

// batchSize sub-paths per step (element input passes 100).
int TENG_UnionInBatches(TENG_PathSet& ps, TENG_PathSet& scratch1, TENG_PathSet& scratch2, int32_t batchSize);

// perStep components per step (a component is a run of consecutive sub-paths
// with equal `component`; componentsGiven 0: every sub-path its own). With a
// smoothing threshold t > 0 and parameters, the growing result is smoothed
// whenever it gained more than t segments.
int TENG_UnionByComponents(TENG_PathSet& ps, TENG_PathSet& scratch1, TENG_PathSet& scratch2, int32_t perStep,
                           int32_t componentsGiven, int32_t smoothThreshold, const TENG_SmoothParams* smoothing);

// Pairwise merging of components in passes (perMerge components per merge;
// every caller passes 2), smoothing every smoothPeriod passes when that is
// non-zero and parameters are given.
int simplify_incr2(TENG_PathSet& ps, TENG_PathSet& scratch1, TENG_PathSet& scratch2, TENG_PathSet& scratch3,
                   int32_t perMerge, int32_t componentsGiven, int32_t smoothPeriod, const TENG_SmoothParams* smoothing);

// Judges a merge of src that appended to out from the counts given on: when
// the merge lost too much area by box estimate, it is redone at pardlim /
// factor. Returns 1 when the merge (redone or not) stands, 0 when a redo failed.
int TENG_CheckUnionLoss(TENG_PathSet& src, TENG_PathSet& out, int32_t subPaths, int32_t segments, int32_t lines,
                        int32_t curves, double factor);
