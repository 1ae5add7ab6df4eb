#include "PRND/PRND_PDDrawParams.h"

#include "GLIB/GLIB_New.h"

namespace {

bool AskDrawCancel(void* data)
{
    return data && static_cast<PRND_DrawCancel*>(data)->IsDrawCancelled();
}

}  // namespace

PRND_DrawCancel::~PRND_DrawCancel() = default;

bool PRND_DrawParamsRecord::operator==(const PRND_DrawParamsRecord& other) const
{
    for (int i = 0; i < 6; ++i) {
        if (matrix[i] != other.matrix[i])
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (updateRect[i] != other.updateRect[i])
            return false;
    }
    return size == other.size && window == other.window && deviceContext == other.deviceContext &&
           flags == other.flags && cancelProc == other.cancelProc && cancelData == other.cancelData &&
           reserved == other.reserved;
}

PRND_PDDrawParams::PRND_PDDrawParams() : m_Record(GLIB_NEW PRND_DrawParamsRecord) {}

PRND_PDDrawParams::PRND_PDDrawParams(const PRND_DrawParamsRecord& record)
    : m_Record(GLIB_NEW PRND_DrawParamsRecord(record))
{
    m_Record->size = sizeof(PRND_DrawParamsRecord);
}

PRND_DrawParamsRecord& PRND_PDDrawParams::Writable()
{
    if (m_Record.GetCount() > 1)
        m_Record = TMPL_ReferenceCountPointer<PRND_DrawParamsRecord>(GLIB_NEW PRND_DrawParamsRecord(*m_Record));
    return *m_Record;
}

void PRND_PDDrawParams::SetWindow(std::uintptr_t window) { Writable().window = window; }

void PRND_PDDrawParams::SetDeviceContext(std::uintptr_t deviceContext) { Writable().deviceContext = deviceContext; }

void PRND_PDDrawParams::SetMatrix(const GRPH_Matrix& matrix)
{
    PRND_DrawParamsRecord& record = Writable();
    const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
    for (int i = 0; i < 6; ++i)
        record.matrix[i] = PDFL_FloatToFixed(values[i]);
}

void PRND_PDDrawParams::SetFlags(std::uint32_t flags) { Writable().flags = flags; }

void PRND_PDDrawParams::SetUpdateRect(const GRPH_Rect& rect)
{
    PRND_DrawParamsRecord& record = Writable();
    record.updateRect[0] = PDFL_FloatToFixed(rect.x0);
    record.updateRect[1] = PDFL_FloatToFixed(rect.y1);
    record.updateRect[2] = PDFL_FloatToFixed(rect.x1);
    record.updateRect[3] = PDFL_FloatToFixed(rect.y0);
}

void PRND_PDDrawParams::SetCancel(PRND_DrawCancel* cancel)
{
    PRND_DrawParamsRecord& record = Writable();
    record.cancelProc = cancel ? &AskDrawCancel : nullptr;
    record.cancelData = cancel;
}

GRPH_Matrix PRND_PDDrawParams::GetMatrix() const
{
    const PDFL_Fixed* m = m_Record->matrix;
    return GRPH_Matrix(PDFL_FixedToFloat(m[0]), PDFL_FixedToFloat(m[1]), PDFL_FixedToFloat(m[2]),
                       PDFL_FixedToFloat(m[3]), PDFL_FixedToFloat(m[4]), PDFL_FixedToFloat(m[5]));
}

GRPH_Rect PRND_PDDrawParams::GetUpdateRect() const
{
    const PDFL_Fixed* r = m_Record->updateRect;
    return GRPH_Rect(PDFL_FixedToFloat(r[0]), PDFL_FixedToFloat(r[3]), PDFL_FixedToFloat(r[2]),
                     PDFL_FixedToFloat(r[1]));
}
