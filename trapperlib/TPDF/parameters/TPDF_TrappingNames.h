#pragma once
// The key and value names of trapping parameter dictionaries, one constant
// per name, shared by every reader and writer of trapping parameters.

inline constexpr const char* TPDF_Key_SlidingTrapLimit = "STL";
inline constexpr const char* TPDF_Key_DefaultTrapColorScaling = "TCS";
inline constexpr const char* TPDF_Key_TrapWidth = "TW";
inline constexpr const char* TPDF_Key_CommonDensityLimit = "VAXO_CDL";
inline constexpr const char* TPDF_Key_TrapShaping = "VAXO_TRAPSHAPING";
inline constexpr const char* TPDF_Key_LineJoinStyle = "VAXO_LINEJOIN";
inline constexpr const char* TPDF_Key_LineSplitFactor = "VAXO_LINESPLIT";
inline constexpr const char* TPDF_Key_MiterLimit = "VAXO_MLIMIT";
inline constexpr const char* TPDF_Key_OpacityColorLimit = "VAXO_OCL";
inline constexpr const char* TPDF_Key_DefaultStepLimit = "SL";
inline constexpr const char* TPDF_Key_StepLimitAbsolute = "VAXO_SLTHRESH";
inline constexpr const char* TPDF_Key_BlackColorLimit = "BCL";
inline constexpr const char* TPDF_Key_BlackDensityLimit = "BDL";
inline constexpr const char* TPDF_Key_BlackWidthScaling = "BW";
inline constexpr const char* TPDF_Key_BlackFontSizeOverprintLimit = "VAXO_BFSOL";
inline constexpr const char* TPDF_Key_BlackFillOverprint = "VAXO_OPBG";
inline constexpr const char* TPDF_Key_BlackStrokeWidthOverprintLimit = "VAXO_BSWOL";
inline constexpr const char* TPDF_Key_SmallFontSizeLimit = "VAXO_SFSRL";
inline constexpr const char* TPDF_Key_SmallFontTrapScaling = "VAXO_SFTWR";
inline constexpr const char* TPDF_Key_ImageInternalTrapping = "IIT";
inline constexpr const char* TPDF_Key_ImageResolution = "IR";
inline constexpr const char* TPDF_Key_ImageToObjectTrapping = "ITO";
inline constexpr const char* TPDF_Key_ImageTrapPlacement = "ITP";
inline constexpr const char* TPDF_Key_ImageToImageTrapping = "VAXO_ITI";
inline constexpr const char* TPDF_Key_BitmapTrapping = "VAXO_BITMAP";
inline constexpr const char* TPDF_Key_ComplexBitmapTimeout = "VAXO_BITMAPTIMEOUT";
inline constexpr const char* TPDF_Key_ClippedChoke3Color = "VAXO_CLICHO";
inline constexpr const char* TPDF_Key_MiterCorners3Color = "VAXO_MITCOR";
inline constexpr const char* TPDF_Key_KeepAwayEnabled = "VAXO_KEEPAWAY";
inline constexpr const char* TPDF_Key_KeepAwayDirection = "VAXO_KEEPAWAYDIR";
inline constexpr const char* TPDF_Key_RetrapCommonBoundaries = "VAXO_BNDRYRETRAP";
inline constexpr const char* TPDF_Key_ObjectRetrap = "VAXO_OBJRETRAP";
inline constexpr const char* TPDF_Key_TextGrouping = "VAXO_TEXTGROUPING";
inline constexpr const char* TPDF_Key_TrapTilingPattern = "VAXO_TRAPTILINGPATTERN";
inline constexpr const char* TPDF_Key_TrapHeight = "VAXO_TWY";
inline constexpr const char* TPDF_Key_BlackBitmapOverprint = "VAXO_OPBB";
inline constexpr const char* TPDF_Key_TrapAnnotAllowed = "VAXO_TRAPANNOTALLOWED";
inline constexpr const char* TPDF_Key_ColorantZoneDetails = "CZD";
inline constexpr const char* TPDF_Key_Preferences = "VAXO_Preferences";
inline constexpr const char* TPDF_Key_TrappingDetails = "VAXO_TrappingDetails";
inline constexpr const char* TPDF_Name_TrapParams = "TRAPPARAMS";
inline constexpr const char* TPDF_Name_JTPParams = "JTPPARAMS";
inline constexpr const char* TPDF_Name_OverprintParams = "OVERPRINTPARAMS";
