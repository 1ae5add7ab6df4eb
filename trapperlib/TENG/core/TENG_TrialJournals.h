#pragma once
// The journals of a trial insertion into the engine context, besides the arc
// table's and the crossing clusters': the table checkpoint (counts of the
// object, spath, segment, line and curve tables) and the spath journal, which
// saves the ring fields of spaths below the incremental base before a split
// changes them. A rollback undoes, in this order: crossing clusters, spath
// journal, checkpoint.

#include <cstdint>

#include "TENG/core/TENG_EngineContextRecords.h"

class TENG_EngineContext;

struct TENG_TableCheckpoint {
    int32_t objects = 0;
    int32_t spaths = 0;
    int32_t segments = 0;
    int32_t points = 0;  // lines
    int32_t curves = 0;

    void Save(const TENG_EngineContext& context);
    // Writes the counts back; the spaths in use become the saved count.
    void Restore(TENG_EngineContext& context) const;
};

// The ring fields of one spath as the journal keeps them.
struct TENG_SpathJournalRecord {
    int32_t spath;
    int32_t firstArc, lastArc;
    TENG_EngineContext* context;
    int32_t arcCount, countedArcs, positionIndex;
};

// Empties the journal; its storage is kept once it holds at least step
// records (set up anew otherwise).
void TENG_ResetSpathJournal(TENG_EngineContext& context, int32_t step);
// Saves the spath's ring fields unless the newest entry already holds it.
void TENG_JournalSpath(TENG_EngineContext& context, int32_t spath);
// Puts back every saved state, newest first, and empties the journal.
void TENG_RestoreSpaths(TENG_EngineContext& context);

// Moves count spaths from first on by the matrix (a, b, c, d, e, f).
void TENG_TransformSpaths(TENG_EngineContext& context, int32_t first, int32_t count, const double m[6]);

// Spaths below this index are saved to the journals before they change: those
// below the incremental base during a trial, and those below the journal base
// while an insertion can still be undone.
int32_t TENG_JournalLimit(const TENG_EngineContext& context);

// True when the two crossing points differ and share a cluster.
bool TENG_SameCrossingCluster(const TENG_EngineContext& context, int32_t i, int32_t j);

// Marks the arcs that run between the clusters of crossing points i and j
// (each alone when ungrouped): incl 1 for a short piece (length at most the
// limit and above 1e-15), which live ring walks skip, else -1. Arcs of spaths
// below the incremental base are saved to the arc journal first.
void TENG_MarkShortArcsBetweenClusters(TENG_EngineContext& context, int32_t i, int32_t j, double limit);
