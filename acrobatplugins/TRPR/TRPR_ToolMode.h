#pragma once
// TRPR_ToolMode: the mode word of the running tool mode. A tool passes exactly
// one of the five values; 0 means that no mode is set. The word is always
// tested by whole bytes: the trapper modes live in the low byte, the
// separation viewer fills the second byte and screening the third, so that
// each test below holds whatever else a caller combines into the word.

#include <cstdint>

using TRPR_ToolMode = std::uint32_t;

constexpr TRPR_ToolMode TRPR_kNoToolMode = 0;
constexpr TRPR_ToolMode TRPR_kTrapViewerMode = 1;
constexpr TRPR_ToolMode TRPR_kTrapEditorMode = 2;
constexpr TRPR_ToolMode TRPR_kAdvTrapEditorMode = 4;
constexpr TRPR_ToolMode TRPR_kSeparationViewerMode = 0xFF00;
constexpr TRPR_ToolMode TRPR_kScreeningMode = 0xFF0000;

// A trapper mode: the low byte is set.
constexpr bool TRPR_IsTrapperMode(TRPR_ToolMode mode) { return (mode & 0xFFu) != 0; }
// The separation viewer: bits 8 to 15.
constexpr bool TRPR_IsSeparationViewerMode(TRPR_ToolMode mode) { return (mode & 0xFF00u) != 0; }
// Screening: bits 16 to 23.
constexpr bool TRPR_IsScreeningMode(TRPR_ToolMode mode) { return (mode & 0xFF0000u) != 0; }
