#pragma once
// Painting a new object G (region ID R) into the planar map after its
// crossing search: every spath that the search found crossed is split at its
// crossings, G's pieces learn the region beneath them, the pieces of older
// spaths that G covers take R over their old regions (on both sides inside
// G, on the covered side only where G's outline runs along them), and where
// G's outline runs along an older arc the two make one boundary: the older
// arc carries both regions and G's coincident piece is merged into it
// (spec 2). Older spaths lying wholly inside G without a crossing are found
// through the net's cells under G.
//
// The region beneath a piece of G is read from the map before G (spaths
// below G's first); which side of an older piece G covers is tested against
// G's own spaths. Both use points in the middle of the piece, so a piece is
// decided by what lies around it, not by its end points.

#include <cstdint>

class TENG_EngineContext;

void TENG_UpdateRegions(TENG_EngineContext& context, int32_t object, int32_t region);

// Merges the pieces of G's outline that the update found running along older
// arcs (spec 2, outline mark), then settles G's arcs that wait for their
// region beneath (outside trial insertions).
void TENG_MergeCoincidentArcs(TENG_EngineContext& context, int32_t object);
