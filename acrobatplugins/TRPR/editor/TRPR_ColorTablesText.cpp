#include "TRPR/editor/TRPR_ColorTablesText.h"

#include "ADMW/ADMW_Utils.h"
#include "TRPR/TRPR_Utils.h"
#include "XCHG/XCHG_LocaleLibrary.h"

std::string TRPR_MixedValueText() { return ADMW_GetResourceString(XCHG_GetPluginModule(), 10333); }

std::string TRPR_TintCellText(const TPDF_TintRecord& entry, bool dashWhenUnset)
{
    if (entry.m_Kind == TPDF_TintKindMixed)
        return TRPR_MixedValueText();
    return TRPR_FormatPropertyValue(entry, dashWhenUnset);
}
