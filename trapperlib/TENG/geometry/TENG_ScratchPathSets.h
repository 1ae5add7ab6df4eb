#pragma once
// The five working path sets of the region offsets (TENG_OffsetRegions,
// TENG_RepairThinParts). Their owner (element input) creates and fills the
// record; every set carries the tolerances of the path set it serves.

class TENG_PathSet;

struct TENG_ScratchPathSets {
    TENG_PathSet* sets[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};

    // Both overlap factors of every set.
    void SetOverlapFactors(double sameDirection, double oppositeDirection);
    // pardlim of every set.
    void SetPardlim(double pardlim);
};
