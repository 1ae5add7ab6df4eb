#pragma once
// The exception type of the report locator and its error codes.

#include "GLIB/GLIB_DerivedException.h"

struct Tag_PFLC_Exception {};
using PFLC_Exception = GLIB_DerivedException<Tag_PFLC_Exception>;

// "XML manager is not initialized."
inline constexpr int PFLC_kErrNoXmlManager = 1539001;
// The embedded report inflates to more text than the reader holds.
inline constexpr int PFLC_kErrReportTooLarge = 1539002;
// The report nests deeper than the report XML layer reads (PPRP_XmlIF::kMaxDepth).
inline constexpr int PFLC_kErrReportTooDeep = 1539003;
