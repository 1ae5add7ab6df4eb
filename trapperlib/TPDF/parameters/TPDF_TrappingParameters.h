#pragma once
// TPDF_TrappingParameters: one trapping parameter set, a thin handle over
// its PDF dictionary (a page's trap information, a named set of a trapping
// info, a trap-set file, or the default in-memory document). Nothing is
// cached: every getter reads the dictionary and falls back to the key's
// default, every setter writes at once; copies share the dictionary.
//
// A present entry of the wrong kind makes its getter throw the object
// layer's 1151007; an enumeration entry holding an unknown name is logged as
// a warning and read as the default, on every read.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "GLOB/GLOB_Object.h"
#include "TPDF/parameters/TPDF_ColorantZoneDetail.h"

class GLOB_Doc;
class TPDF_ColorantDetails;

class TPDF_TrappingParameters {
public:
    // A new dictionary (indirect in doc, or in the default in-memory
    // document) holding the defaults of the 34 keys every set is written with.
    explicit TPDF_TrappingParameters(const GLOB_Doc* doc);
    // Wraps an existing dictionary, unchecked.
    explicit TPDF_TrappingParameters(const GLOB_Object& dict);

    const GLOB_Object& GetObject() const { return m_Dict; }

    // Numbers are doubles, booleans bools, enumerations their codes, the
    // image resolution an integer (read truncated toward zero). The trap
    // height defaults to the current trap width.
    double GetSlidingTrapLimit() const;
    void SetSlidingTrapLimit(double value);
    double GetDefaultTrapColorScaling() const;
    void SetDefaultTrapColorScaling(double value);
    double GetTrapWidth() const;
    void SetTrapWidth(double value);
    double GetCommonDensityLimit() const;
    void SetCommonDensityLimit(double value);
    int32_t GetTrapShaping() const;
    void SetTrapShaping(int32_t value);
    int32_t GetLineJoinStyle() const;
    void SetLineJoinStyle(int32_t value);
    double GetLineSplitFactor() const;
    void SetLineSplitFactor(double value);
    double GetMiterLimit() const;
    void SetMiterLimit(double value);
    double GetOpacityColorLimit() const;
    void SetOpacityColorLimit(double value);
    double GetDefaultStepLimit() const;
    void SetDefaultStepLimit(double value);
    double GetStepLimitAbsolute() const;
    void SetStepLimitAbsolute(double value);
    double GetBlackColorLimit() const;
    void SetBlackColorLimit(double value);
    double GetBlackDensityLimit() const;
    void SetBlackDensityLimit(double value);
    double GetBlackWidthScaling() const;
    void SetBlackWidthScaling(double value);
    double GetBlackFontSizeOverprintLimit() const;
    void SetBlackFontSizeOverprintLimit(double value);
    bool GetBlackFillOverprint() const;
    void SetBlackFillOverprint(bool value);
    double GetBlackStrokeWidthOverprintLimit() const;
    void SetBlackStrokeWidthOverprintLimit(double value);
    double GetSmallFontSizeLimit() const;
    void SetSmallFontSizeLimit(double value);
    double GetSmallFontTrapScaling() const;
    void SetSmallFontTrapScaling(double value);
    bool GetImageInternalTrapping() const;
    void SetImageInternalTrapping(bool value);
    int32_t GetImageResolution() const;
    void SetImageResolution(int32_t value);
    bool GetImageToObjectTrapping() const;
    void SetImageToObjectTrapping(bool value);
    int32_t GetImageTrapPlacement() const;
    void SetImageTrapPlacement(int32_t value);
    bool GetImageToImageTrapping() const;
    void SetImageToImageTrapping(bool value);
    int32_t GetBitmapTrapping() const;
    void SetBitmapTrapping(int32_t value);
    double GetComplexBitmapTimeout() const;
    void SetComplexBitmapTimeout(double value);
    bool GetClippedChoke3Color() const;
    void SetClippedChoke3Color(bool value);
    bool GetMiterCorners3Color() const;
    void SetMiterCorners3Color(bool value);
    bool GetKeepAwayEnabled() const;
    void SetKeepAwayEnabled(bool value);
    int32_t GetKeepAwayDirection() const;
    void SetKeepAwayDirection(int32_t value);
    bool GetRetrapCommonBoundaries() const;
    void SetRetrapCommonBoundaries(bool value);
    bool GetObjectRetrap() const;
    void SetObjectRetrap(bool value);
    int32_t GetTextGrouping() const;
    void SetTextGrouping(int32_t value);
    bool GetTrapTilingPattern() const;
    void SetTrapTilingPattern(bool value);
    double GetTrapHeight() const;
    void SetTrapHeight(double value);
    bool GetBlackBitmapOverprint() const;
    void SetBlackBitmapOverprint(bool value);
    bool GetTrapAnnotAllowed() const;
    void SetTrapAnnotAllowed(bool value);

    // The zone detail of a colorant: over the "CZD" entry when there is one
    // (absent keys read as this set's defaults), else a new detail holding
    // this set's defaults, not stored in the set.
    TPDF_ColorantZoneDetail GetColorantZoneDetails(const std::string& colorant) const;
    // Stores the detail under the colorant in "CZD", made when missing.
    void SetColorantZoneDetails(const std::string& colorant, const TPDF_ColorantZoneDetail& detail);
    // The entries of "CZD" in stored order; none when it is no dictionary.
    void GetColorantZoneDetailEntries(std::vector<std::pair<std::string, GLOB_Object>>& entries) const;

    // Whether trapping treats the colorant as black: Opaque inks always,
    // Transparent and OpaqueIgnore inks never, a Normal ink by its zone
    // detail's override ("VAXO_BINK") or else when its neutral density is
    // at least the Black Density Limit. A colorant the details lack throws
    // TPDF_Exception 1200016.
    bool GetTreatAsBlack(const std::string& colorant, const TPDF_ColorantDetails& details) const;
    // Stores an override only where it differs from the density rule of a
    // Normal ink (making the zone entry when needed); otherwise removes one.
    void SetTreatAsBlack(const std::string& colorant, const TPDF_ColorantDetails& details, bool value);

    // When every zone entry has the same step limit (trap colour scaling),
    // it becomes the set's default and the answer is true.
    bool UnifyDefaultStepLimit();
    bool UnifyDefaultTrapColorScaling();

    // Equal trapping behaviour: numbers within 0.00001, the rest exactly,
    // zone details both ways; four keys that do not change traps are ignored.
    bool IsEqual(const TPDF_TrappingParameters& other) const;
    // One labelled line per listed key, then one block per zone entry.
    std::ostream& Dump(std::ostream& out) const;

    // True when the object is a dictionary whose present entries hold values
    // of the right kinds and ranges; one message per finding otherwise.
    static bool Validate(const GLOB_Object& object, std::string* report);

private:
    int32_t GetEnum(const char* key, int32_t defaultCode, std::string (*nameOf)(int32_t),
                    int32_t (*codeOf)(const std::string&)) const;
    void SetName(const char* key, const std::string& name);

    GLOB_Object m_Dict;
};

std::ostream& operator<<(std::ostream& out, const TPDF_TrappingParameters& parameters);
