#pragma once
// The builders that copy a trapping parameter set and the trapping details
// into the engine's records, and the test that decides whether an overprint
// pass must run again. They keep the trapping library's names but live
// beside the records, so that the parameter library does not depend on the
// engine's records.

#include "TENG/TENG_EngineParameters.h"
#include "TENG/TENG_KeepAwaySettings.h"
#include "TENG/TENG_TrapSettings.h"

class TPDF_ColorantDetails;
class TPDF_TrappingParameters;

// Overwrites every field. Black Width Scaling and a Small Font Trap Scaling
// other than 0 are clamped so that both trap widths scaled by them stay
// within 0.03 to 15 points; the bounds come from the widths limited to that
// range, so a zero or out-of-range width never divides by zero. Errors of
// the getters (an undefined colorant, a wrong kind) pass through and leave
// the record partly written.
void TPDF_MakeTrapSettings(const TPDF_ColorantDetails& details, const TPDF_TrappingParameters& parameters,
                           TENG_TrapSettings& out);
// Overwrites every field: one entry per colorant of the details, sorted.
void TPDF_MakeEngineParameters(const TPDF_ColorantDetails& details, int32_t bitmapTrapping,
                               double complexBitmapTimeout, TENG_EngineParameters& out);
// The details are not read.
void TPDF_MakeKeepAwaySettings(const TPDF_ColorantDetails& details, const TPDF_TrappingParameters& parameters,
                               TENG_KeepAwaySettings& out);
// The same black-overprint values (exactly), the same colorant names, and
// the same treat-as-black flags: nothing else changes what overprints.
bool TPDF_OverprintSettingsEqual(const TENG_TrapSettings& a, const TENG_TrapSettings& b);
