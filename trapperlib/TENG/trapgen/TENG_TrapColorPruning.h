#pragma once
// Trap colour pruning: which separations a trap still needs once its colour
// is compared with the colour of the region it lies in. A separation whose
// trap tint is no ink where the region has no ink either adds nothing, and a
// separation whose content comes from the very object that already paints
// the region (an image spread over itself) adds nothing either. A centred
// trap lies in both regions and is not compared; only its status is settled.

#include <cstdint>

class TENG_EngineContext;
class TENG_TrapColorRecord;

// Tints closer than this are equal; a tint below it is no ink.
inline constexpr float TENG_kPruneTintTolerance = 1e-6f;

// direction: the trap's side (+ it lies in the first region, - in the
// second, |direction| < 0.1 centred). Clears the dropped separations of
// record (painted flag, content object, content count) and settles its
// status: some separation left and no content: TENG_TCS_Color; some left
// otherwise: unchanged; none left and no content-object table rows:
// TENG_TCS_NoTrap and result 0; none left otherwise: TENG_TCS_ContentOnly.
// Returns 1 while the trap paints something.
int32_t TENG_PruneTrapColor(TENG_EngineContext& context, double direction, int32_t first, int32_t second,
                            TENG_TrapColorRecord& record);
