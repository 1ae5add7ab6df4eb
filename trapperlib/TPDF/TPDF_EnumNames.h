#pragma once
// The trapping enumerations and their names. Trapping dictionaries, trap
// mark properties, listings and dialogs store these values by name.
//
// A code outside a table names nothing (an empty string); a name is matched
// whole and case-sensitive, and a name outside a table gives -1. The prefix
// increments step to the next code and do not wrap: loops over the codes
// stop at the count.

#include <cstdint>
#include <string>

enum TPDF_ViewFlag : int32_t {
    TPDF_VF_TransparentObjectsHidden = 0,
    TPDF_VF_TrapsHidden = 1,
    TPDF_VF_OverprintedObjectsHighlighted = 2,
    TPDF_VF_TrapsHighlighted = 3,
    TPDF_VF_Count = 4
};

enum TPDF_ProcessColorant : int32_t {
    TPDF_PC_Cyan = 0,
    TPDF_PC_Magenta = 1,
    TPDF_PC_Yellow = 2,
    TPDF_PC_Black = 3,
    TPDF_PC_Count = 4
};

enum TPDF_ColorantType : int32_t {
    TPDF_CT_Transparent = 0,
    TPDF_CT_Normal = 1,
    TPDF_CT_Opaque = 2,
    TPDF_CT_OpaqueIgnore = 3,
    TPDF_CT_Count = 4
};

enum TPDF_InkStandard : int32_t {
    TPDF_IS_Swop = 0,
    TPDF_IS_Euro = 1,
    TPDF_IS_Toyo = 2,
    TPDF_IS_Count = 3
};

enum TPDF_ImageTrapPlacement : int32_t {
    TPDF_ITP_Center = 0,
    TPDF_ITP_Choke = 1,
    TPDF_ITP_Normal = 2,
    TPDF_ITP_Spread = 3,
    TPDF_ITP_Count = 4
};

enum TPDF_KeepAwayDirection : int32_t {
    TPDF_KAD_Center = 0,
    TPDF_KAD_ChokeDarker = 1,
    TPDF_KAD_ChokeLighter = 2,
    TPDF_KAD_Count = 3
};

enum TPDF_BitmapTrapping : int32_t {
    TPDF_BT_TrapAll = 0,
    TPDF_BT_IgnoreComplex = 1,
    TPDF_BT_IgnoreAll = 2,
    TPDF_BT_Count = 3
};

enum TPDF_TrapShaping : int32_t {
    TPDF_TS_None = 0,
    TPDF_TS_Automatic = 1,
    TPDF_TS_Count = 2
};

enum TPDF_LineJoinStyle : int32_t {
    TPDF_LJS_Miter = 0,
    TPDF_LJS_Round = 1,
    TPDF_LJS_Bevel = 2,
    TPDF_LJS_Count = 3
};

// The kind of a trap mark's tint: 0 "N", 1 "I", 2 "C", 3 "G".
enum TPDF_TintKind : int32_t {
    TPDF_TK_N = 0,
    TPDF_TK_I = 1,
    TPDF_TK_C = 2,
    TPDF_TK_G = 3,
    TPDF_TK_Count = 4
};

// How text is grouped for trapping: 0 "N", 1 "L", 2 "W", 3 "C".
enum TPDF_TextGrouping : int32_t {
    TPDF_TG_N = 0,
    TPDF_TG_L = 1,
    TPDF_TG_W = 2,
    TPDF_TG_C = 3,
    TPDF_TG_Count = 4
};

std::string TPDF_GetViewFlagName(int32_t code);

std::string TPDF_GetProcessColorantName(int32_t code);
int32_t TPDF_GetProcessColorantCode(const std::string& name);

std::string TPDF_GetColorantTypeName(int32_t code);
int32_t TPDF_GetColorantTypeCode(const std::string& name);

std::string TPDF_GetInkStandardName(int32_t code);

std::string TPDF_GetImageTrapPlacementName(int32_t code);
int32_t TPDF_GetImageTrapPlacementCode(const std::string& name);

std::string TPDF_GetKeepAwayDirectionName(int32_t code);
int32_t TPDF_GetKeepAwayDirectionCode(const std::string& name);

std::string TPDF_GetBitmapTrappingName(int32_t code);
int32_t TPDF_GetBitmapTrappingCode(const std::string& name);

std::string TPDF_GetTrapShapingName(int32_t code);
int32_t TPDF_GetTrapShapingCode(const std::string& name);
std::string TPDF_GetTrapShapingShortName(int32_t code);
int32_t TPDF_GetTrapShapingShortCode(const std::string& name);

std::string TPDF_GetLineJoinStyleName(int32_t code);
int32_t TPDF_GetLineJoinStyleCode(const std::string& name);
std::string TPDF_GetLineJoinStyleShortName(int32_t code);
int32_t TPDF_GetLineJoinStyleShortCode(const std::string& name);

std::string TPDF_GetTintKindName(int32_t code);
// Also reads "S" and "B" as 3.
int32_t TPDF_GetTintKindCode(const std::string& name);

std::string TPDF_GetTextGroupingName(int32_t code);
int32_t TPDF_GetTextGroupingCode(const std::string& name);

// "true" or "false".
std::string TPDF_GetBooleanName(bool value);

TPDF_ViewFlag& operator++(TPDF_ViewFlag& value);
TPDF_ProcessColorant& operator++(TPDF_ProcessColorant& value);
TPDF_ColorantType& operator++(TPDF_ColorantType& value);
TPDF_InkStandard& operator++(TPDF_InkStandard& value);
TPDF_ImageTrapPlacement& operator++(TPDF_ImageTrapPlacement& value);
TPDF_KeepAwayDirection& operator++(TPDF_KeepAwayDirection& value);
TPDF_BitmapTrapping& operator++(TPDF_BitmapTrapping& value);
TPDF_TrapShaping& operator++(TPDF_TrapShaping& value);
TPDF_LineJoinStyle& operator++(TPDF_LineJoinStyle& value);
TPDF_TextGrouping& operator++(TPDF_TextGrouping& value);
