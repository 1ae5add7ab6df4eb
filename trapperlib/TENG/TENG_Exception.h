#pragma once
// The exception type of the trap engine. Input the engine cannot take is
// refused with 1227001; colour spaces that would need colour matching first
// with 1227002 (the text is the family name, a blank and "color spaces are
// not supported - file requires color matching").

#include "GLIB/GLIB_DerivedException.h"

struct Tag_TENG_Exception {};
using TENG_Exception = GLIB_DerivedException<Tag_TENG_Exception>;

inline constexpr int TENG_ErrUnsupportedInput = 1227001;
inline constexpr int TENG_ErrColorMatching = 1227002;
