#include "TPDF/selection/TPDF_ObjectKeyBase.h"

#include "TPDF/selection/iTPDF_SelectedObjectProps.h"

namespace {

TPDF_ObjectKeyMaker& BaseKeyMaker()
{
    static TPDF_ObjectKeyMaker maker;
    return maker;
}

} // namespace

TPDF_ObjectKeyBase::~TPDF_ObjectKeyBase() = default;

TPDF_ObjectKey TPDF_ObjectKeyBase::MakeKey(const TSIF_ObjectSpec&, uint16_t) const
{
    return TPDF_ObjectKey();
}

TPDF_ObjectKey TPDF_ObjectKeyBase::MakeBoundaryKey(uint16_t low, uint16_t high)
{
    return TPDF_ObjectKey(3, low, high, 0, 0);
}

TPDF_ObjectKey TPDF_ObjectKeyBase::MakeTrappedBoundaryKey(uint16_t trapListNumber, uint16_t low, uint16_t high)
{
    return TPDF_ObjectKey(trapListNumber, low, high, 0, 0);
}

TSIF_ObjectSpec TPDF_ObjectKeyBase::MakeObjectSpec(const TPDF_ObjectKey& key, const iTPDF_SelectedObjectProps& summary,
                                                   const TPDF_TintList& colors)
{
    const int32_t value = static_cast<int16_t>(key.GetWord(1));
    switch (key.GetWord(0)) {
    case 1:
        return TSIF_ObjectSpec(0, value, true, colors, summary.GetOpMask(), -3, -3, {});
    case 2:
        return TSIF_ObjectSpec(0, value, true, colors, summary.GetScreenID(), summary.GetCalibrationID(),
                               summary.GetAngles());
    default:
        return TSIF_ObjectSpec();
    }
}

TPDF_ObjectKeyMaker TPDF_GetBaseKeyMaker()
{
    TPDF_ObjectKeyMaker& maker = BaseKeyMaker();
    if (!maker)
        maker = TPDF_ObjectKeyMaker(new TPDF_ObjectKeyBase());
    return maker;
}

void TPDF_ResetBaseKeyMaker()
{
    BaseKeyMaker() = TPDF_ObjectKeyMaker();
}
