#pragma once
// Texts the screening reader, the colorant mapping and the halftone writer
// compare with, and the keys of the screening marks in page content. Each is
// one process-wide string object.

#include <string>

// Process colorants, the entries of the built-in screen system.
extern const std::string TSIF_CyanName;     // "Cyan"
extern const std::string TSIF_MagentaName;  // "Magenta"
extern const std::string TSIF_YellowName;   // "Yellow"
extern const std::string TSIF_BlackName;    // "Black"
// The colorant entry that serves colorants without an entry of their own.
extern const std::string TSIF_DefaultColorantName;  // "Default"
// The default calibration curve; also the display name that marks the
// default entry of a screening description.
extern const std::string TSIF_DefaultCalibrationName;  // "%% DEFAULT %%"
// Automatic calibration; with it the harmony of a screen system counts.
extern const std::string TSIF_AutoCalibrationName;  // "%% AUTO %%"
// The dot shape of stochastic screening.
extern const std::string TSIF_StochasticDotShapeName;  // "Fluxeron"
// The round-dot spot function 1 - (x*x + y*y), for dot shapes without one.
extern const std::string TSIF_RoundDotSpotFunction;
// screenName, name and dot shape of the built-in screen system.
extern const std::string TSIF_DefaultScreenName;        // "CoverPage"
extern const std::string TSIF_DefaultSystemName;        // "Petalune"
extern const std::string TSIF_DefaultOstravelName;      // "Round-Square(Euclidean)"

// Keys of the screening marks.
extern const std::string TSIF_PageScreenedKey;     // mark point recording the page screen
extern const std::string TSIF_ElementScreenedKey;  // marked content around a screened element
extern const std::string TSIF_ScreenNameKey;       // the screen name in marks and the page's screening state
