#include "TENG/TENG_EngineParameters.h"

#include "TENG/iTENG_Listing.h"
#include "TPDF/TPDF_EnumNames.h"

std::ostream& TENG_EngineParameters::Dump(std::ostream& out) const
{
    out << "Trapping Details:\n";
    iTENG_Label(out, "Bitmap Trapping:", iTENG_TopWidth) << TPDF_GetBitmapTrappingName(bitmapTrapping) << "\n";
    iTENG_Label(out, "Complex Bitmap Timeout:", iTENG_TopWidth) << complexBitmapTimeout << " s\n";
    const size_t n = separationNames.size();
    for (size_t i = 0; i < n; ++i) {
        auto item = [&out](const char* label) -> std::ostream& {
            return iTENG_Label(out, label, iTENG_ColorantWidth);
        };
        out << "Colorant[" << i + 1 << " of " << n << "]:\n";
        item("    Name:") << separationNames[i] << "\n";
        if (i >= separationRecords.size())
            continue;
        // The record keeps the ink's weight, not the density it came from:
        // the line says what it shows.
        const TENG_SeparationRecord& record = separationRecords[i];
        item("    Weight:") << record.weight << "\n";
        item("    Colorant Type:") << TPDF_GetColorantTypeName(record.colorantType) << "\n";
        item("    Trap Order:") << record.trapOrderIndex << "\n";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const TENG_EngineParameters& parameters)
{
    return parameters.Dump(out);
}

