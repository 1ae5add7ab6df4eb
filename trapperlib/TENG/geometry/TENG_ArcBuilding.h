#pragma once
// Arcs and nodes: the planar arrangement of a path set as a graph. Every
// crossing point (and every end of a shared stretch) becomes a node, and every
// sub-path is cut at its crossing points into arcs that run from node to node,
// in order along the sub-path. Crossing points closer than the snap distance
// become one node (its root gathers the arcs of all its members, placed at
// the centre of their ends); arcs that shrink to nothing are skipped; tiny
// loops are removed.
//
// At a proper crossing the four arcs take fixed places in the node's list so
// that the list runs counter-clockwise around the node; at other nodes the
// entries follow the order in which the arcs were made, and such nodes are
// finished at once (winding propagation does not pass through them).
//
// A node that would need more than four entries while the arcs of a shared
// stretch are being placed breaks the building's assumption: FATAL
// "WRONG ASSUMPTION" (GLIB_FatalException).

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

// Fills crossingEnds, arcs, nodes and nodeArcs (emptied first).
void TENG_BuildArcs(TENG_PathSet& ps, double snapDistance, double mergeDistance, double pardlim, double zero);
// Moves ends that lie within 1e-10 of the loop of the end before them to twice
// zero beyond it, on the sorted crossingEnds.
void TENG_SeparateCoincidentEnds(TENG_PathSet& ps, double pardlim, double zero);
// A node at the point with the given group link (-1: itself) and four
// reserved list entries; returns its index.
int32_t TENG_AppendNode(TENG_PathSet& ps, const TENG_Point& point, int32_t groupLink);
// Puts two nodes into one group; the smaller root wins.
void TENG_JoinNodes(TENG_PathSet& ps, int32_t a, int32_t b);
// Gives the arcs first .. last the fields of side-pair record pairRec (whose
// group's representative is rep): a stretch that ran across the start of the
// sub-path. A node of more than four arcs then is FATAL "WRONG ASSUMPTION".
void TENG_SetPairArcs(TENG_PathSet& ps, int32_t first, int32_t last, int32_t pairRec, int32_t rep);
// Links every node to its group root; returns the number of merged groups
// and the number of their members in members.
int32_t TENG_ResolveNodeGroups(TENG_PathSet& ps, int32_t& members);

// Disjoint sets over an int32 array: every member points at a smaller member
// of its set or at itself; -1 marks a member in no set.
int32_t TENG_FindRoot(int32_t* parent, int32_t i);
void TENG_JoinSets(int32_t* parent, int32_t a, int32_t b);

// The analysis tables hold records of exactly their type (TENG_PathSet sets
// them up so), so a record is found by its index alone, without the table's
// record size.
inline TENG_Arc& TENG_ArcAt(TENG_PathSet& ps, int32_t i) { return ps.arcs.Data<TENG_Arc>()[i]; }
inline TENG_Node& TENG_NodeAt(TENG_PathSet& ps, int32_t i) { return ps.nodes.Data<TENG_Node>()[i]; }
inline TENG_NodeArc& TENG_NodeArcAt(TENG_PathSet& ps, int32_t i) { return ps.nodeArcs.Data<TENG_NodeArc>()[i]; }
inline TENG_SidePair& TENG_PairAt(TENG_PathSet& ps, int32_t i) { return ps.sidePairs.Data<TENG_SidePair>()[i]; }
