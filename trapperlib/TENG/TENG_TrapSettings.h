#pragma once
// TENG_TrapSettings: every scalar trapping parameter of one trapping run,
// plus per-colorant settings, as plain values: the trap engine never reads
// PDF dictionaries. Built with TPDF_MakeTrapSettings; enumerations are
// carried as their TPDF codes. Fractions are 0..1, lengths in points.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "TENG/TENG_ColorantSettings.h"

struct TENG_TrapSettings {
    double blackColorLimit = 0.0;
    double blackFontSizeOverprintLimit = 0.0;
    int32_t bitmapTrapping = 0;
    double blackStrokeWidthOverprintLimit = 0.0;
    // Ratio applied to the trap width for black, clamped so that both trap
    // widths scaled by it stay within 0.03 to 15 points where they can.
    double blackWidthScaling = 0.0;
    double complexBitmapTimeout = 0.0;
    // No trap where the common density of the two sides exceeds it.
    double commonDensityLimit = 0.0;
    bool clippedChoke3Color = false;
    // Sorted ascending; colorantSettings[i] belongs to colorantNames[i].
    std::vector<std::string> colorantNames;
    std::vector<TENG_ColorantSettings> colorantSettings;
    bool imageInternalTrapping = false;
    int32_t imageResolution = 0;
    bool imageToImageTrapping = false;
    bool imageToObjectTrapping = false;
    // The image trap placement; in keep-away mode the keep-away direction.
    int32_t imageTrapPlacement = 0;
    bool keepAwayMode = false;
    int32_t keepAwayDirection = 0;
    int32_t trapShaping = 0;
    int32_t lineJoinStyle = 0;
    double lineSplitFactor = 0.0;
    bool miterCorners3Color = false;
    double miterLimit = 0.0;
    double opacityColorLimit = 0.0;
    bool blackBitmapOverprint = false;
    bool blackFillOverprint = false;
    bool retrapCommonBoundaries = false;
    double smallFontSizeLimit = 0.0;
    // Ratio applied to the trap width for small text; 0 switches it off.
    double smallFontTrapScaling = 0.0;
    double stepLimitAbsolute = 0.0;
    // The trap is directed when the lighter side's density is at most this
    // ratio times the darker side's, otherwise centred.
    double slidingTrapLimit = 0.0;
    double trapWidth = 0.0;
    double trapHeight = 0.0;

    // A labelled listing, one value per line, then one block per colorant.
    std::ostream& Dump(std::ostream& out) const;
};

std::ostream& operator<<(std::ostream& out, const TENG_TrapSettings& settings);
