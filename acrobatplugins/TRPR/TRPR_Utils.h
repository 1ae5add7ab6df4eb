#pragma once
// TRPR_Utils: the small helpers that the trapping plug-in and its dialogs
// share. The display texts of the trapping parameters' enumerations and of
// tint values, the out-of-range note of number fields, the display colour of
// a mix of colorants, the position of a parameter set in the simple trap set
// dialog's threshold map and the comparison of ink types. None keeps state
// beyond one cached string; texts come from the plug-in's string table, so
// they follow the locale library.
//
// A value outside a text table is logged as an ERROR line naming the kind of
// value and the value, and gives an empty text.

#include "TPDF/TPDF_TintRecord.h"
#include "adm/ADM_Types.h"
#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CPDF_Color;
class TPDF_ColorantDetails;
class TPDF_SelectionList;
class TPDF_TrappingInfo;

// String numbers of the texts below.
constexpr std::int32_t TRPR_kRangeErrorString = 10203;
constexpr std::int32_t TRPR_kPercentValueString = 10325;
constexpr std::int32_t TRPR_kApproximateValueString = 10326;
constexpr std::int32_t TRPR_kSetValueString = 10330;
constexpr std::int32_t TRPR_kSetSymbolString = 10331;
constexpr std::int32_t TRPR_kUnsetValueString = 10332;

// 0 "None", 1 "Automatic".
std::string TRPR_TrapShapingStyleText(int value);
// 0 "Miter", 1 "Round", 2 "Bevel".
std::string TRPR_LineJoinText(int value);
// 0 "Center", 1 "Into Image", 2 "Automatic", 3 "Into Object".
std::string TRPR_ImageTrapPlacementText(int value);
// 0 "Trap All", 1 "Ignore Complex", 2 "Ignore All".
std::string TRPR_BitmapTrappingOptionText(int value);
// 0 "Transparent", 1 "Normal", 2 "Opaque", 3 "OpaqueIgnore".
std::string TRPR_InkTypeText(int value);

// The text of one tint of the properties editor, in percent: an entry
// without a value is "-" when a dash is asked for, else "0.0"; an
// approximate entry (ColorantUse 1 or 3) "~12.5"; a set entry (2) "#" when
// symbolic, else "#12.5"; any other "12.5".
std::string TRPR_FormatPropertyValue(const TPDF_TintRecord& entry, bool dashWhenUnset);

// Shows "The value must be between <low> and <high>." with whole numbers,
// as percentages (x 100) when percent is set.
void TRPR_ShowRangeError(double low, double high, bool percent);

// The screen colour of a mix of colorants: each entry's tint times the CMYK
// components (0 to 3) of the colour of the same position, summed and
// clamped, turned into RGB and corrected for display. Entries without a
// colour, and components a colour does not have, count as zero.
void TRPR_CompositeColorantTints(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors,
                                 ADM_RGBColor& rgb);

// One entry of the threshold map of the simple trap set dialog: a common
// density limit and the step limit that goes with it.
using TRPR_ThresholdEntry = std::pair<double, double>;

// The 1-based position of the map entry that matches the "TRAPPARAMS" set of
// the trapping info: its common density limit, and the step limit of every
// colorant of the trapping order, each within 1/65536. -1 when none matches.
int TRPR_FindThresholdPosition(const TPDF_TrappingInfo& info, const std::vector<TRPR_ThresholdEntry>& map);

// True when some colorant of a's trapping order has another ink type in b.
// toOrFromTransparent is set when such a change involves type 0
// (Transparent); the comparison stops there.
bool TRPR_CompareInkTypes(const TPDF_ColorantDetails& a, const TPDF_ColorantDetails& b, bool& toOrFromTransparent);

// Whether a group of the selection is one-sided: an object group of complex
// bitmaps (kind 8), or a trap group with a boundary that has exactly one
// object on one side and none on the other, where that side's colour holds
// a set "#" entry (a complex bitmap). Such a group's trap paths cannot be
// edited.
bool TRPR_GroupHasOneSidedBoundary(const TPDF_SelectionList& selection, std::uint32_t group);
// True when some group of the selection is one-sided (checked from the last).
bool TRPR_SelectionHasOneSidedGroup(const TPDF_SelectionList& selection);

// The visible box of the page shown in the page view (its bleed box cut to
// the crop box and the media box), in the view's device space. Coordinates
// that leave the device's 16-bit range are cut to it.
void TRPR_GetPageDeviceRect(HOST_Word pageView, HOST_DevRect& out);

// The plug-in's check of the host platform at start-up.
bool TRPR_IsPlatformCompatible();
