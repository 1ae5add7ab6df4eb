#pragma once
// The trap mark that travels with a built trap: its boundary, kind, widths,
// shaping and join settings and side, filled from a trap decision, and its
// per-separation entries (tint, painted flag, content code) rebuilt from the
// trap's colour record. Trap output writes the mark as the trap's marked
// content; a later edit reads the entries back, so they must say which
// separations the trap paints and which of them come from object content.

#include <cstdint>

class TENG_EngineContext;
class TENG_TrapColorRecord;
class TPDF_TrapMark;
struct TENG_TrapSettings;

// The side code of a trap direction: above 0.01 the first region (0), below
// -0.01 the second region (1), otherwise centred (2).
int32_t TENG_SideCodeOfDirection(double direction);

// A decided boundary trap between regions a and b: boundary ID of the two
// regions, kind 0, the widths, the settings' shaping, join, miter limit and
// 3-colour corner flags, the side code, not edited, and the entries of the
// colour record with the knock-out flag set.
void TENG_FillTrapMarkFromSettings(TENG_EngineContext& context, int32_t regionA, int32_t regionB,
                                   const TENG_TrapSettings& settings, const TENG_TrapColorRecord& colour, double width,
                                   double height, double direction, TPDF_TrapMark& mark);

// Replaces the mark's entries with one per separation (n of them) from the
// colour record, by its status: 2 tint and painted flag with code 0; 3 the
// same with code 1 where a painted separation has a content object; 4 every
// separation painted with tint 0; 5 and 6 code 2 for painted separations.
// Every content-object table value above -0.5 (2 taken off at 1.5 and above)
// then paints its separation with code 2, keeping the larger tint. With the
// knock-out flag, a colour trap (status 2 or 3) paints every separation it
// left unpainted with tint 0, so that the trap knocks those inks out.
void TENG_SetMarkSeparationValues(const TENG_TrapColorRecord& colour, int32_t n, bool knockOut, TPDF_TrapMark& mark);
