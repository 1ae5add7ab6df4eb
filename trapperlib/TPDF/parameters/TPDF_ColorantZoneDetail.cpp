#include "TPDF/parameters/TPDF_ColorantZoneDetail.h"

#include <ostream>

#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_KeyChecks.h"

namespace {

const char* const kStepLimit = "SL";
const char* const kTrapColorScaling = "TCS";
const char* const kTreatAsBlack = "VAXO_BINK";

}  // namespace

TPDF_ColorantZoneDetail::TPDF_ColorantZoneDetail(const GLOB_Doc* doc)
    : m_Dict(doc ? doc->NewDict(3, true) : GLOB_MakeDict(3, false))
{
    SetStepLimit(kDefaultStepLimit);
    SetTrapColorScaling(kDefaultTrapColorScaling);
}

TPDF_ColorantZoneDetail::TPDF_ColorantZoneDetail(double stepLimit, double trapColorScaling, const GLOB_Doc* doc)
    : m_Dict(doc ? doc->NewDict(2, false) : GLOB_MakeDict(2, false))
{
    SetStepLimit(stepLimit);
    SetTrapColorScaling(trapColorScaling);
}

TPDF_ColorantZoneDetail::TPDF_ColorantZoneDetail(const GLOB_Object& dict, double defaultStepLimit,
                                                 double defaultTrapColorScaling)
    : m_Dict(dict), m_DefaultStepLimit(defaultStepLimit), m_DefaultTrapColorScaling(defaultTrapColorScaling)
{
}

double TPDF_ColorantZoneDetail::GetStepLimit() const { return m_Dict.GetNumber(kStepLimit, m_DefaultStepLimit); }

void TPDF_ColorantZoneDetail::SetStepLimit(double value) { m_Dict.PutReal(kStepLimit, value); }

double TPDF_ColorantZoneDetail::GetTrapColorScaling() const
{
    return m_Dict.GetNumber(kTrapColorScaling, m_DefaultTrapColorScaling);
}

void TPDF_ColorantZoneDetail::SetTrapColorScaling(double value) { m_Dict.PutReal(kTrapColorScaling, value); }

bool TPDF_ColorantZoneDetail::HasTreatAsBlack() const
{
    GLOB_Object entry;
    return m_Dict.GetImpl()->DictGetIfKnown(m_Dict, kTreatAsBlack, entry);
}

bool TPDF_ColorantZoneDetail::GetTreatAsBlack() const { return m_Dict.GetRequiredBoolean(kTreatAsBlack); }

void TPDF_ColorantZoneDetail::SetTreatAsBlack(bool value) { m_Dict.PutBoolean(kTreatAsBlack, value); }

void TPDF_ColorantZoneDetail::RemoveTreatAsBlack()
{
    if (HasTreatAsBlack())
        m_Dict.GetImpl()->DictRemove(m_Dict, kTreatAsBlack);
}

bool TPDF_ColorantZoneDetail::IsEqual(const TPDF_ColorantZoneDetail& other) const
{
    if (!TPDF_NumbersEqual(GetStepLimit(), other.GetStepLimit()) ||
        !TPDF_NumbersEqual(GetTrapColorScaling(), other.GetTrapColorScaling()))
        return false;
    const bool has = HasTreatAsBlack();
    if (has != other.HasTreatAsBlack())
        return false;
    return !has || GetTreatAsBlack() == other.GetTreatAsBlack();
}

std::ostream& TPDF_ColorantZoneDetail::Dump(std::ostream& out) const
{
    out << "Step Limit         : " << GetStepLimit() * 100 << "%\n";
    out << "Trap Color Scaling : " << GetTrapColorScaling() * 100 << "%\n";
    if (HasTreatAsBlack())
        out << "Treat As Black     : " << TPDF_GetBooleanName(GetTreatAsBlack()) << "\n";
    return out;
}

std::ostream& operator<<(std::ostream& out, const TPDF_ColorantZoneDetail& detail) { return detail.Dump(out); }

bool TPDF_ColorantZoneDetail::Validate(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict) {
        std::ostream& out = messages.AddMessage("Colorant Zone Detail is not a dictionary, found: ");
        object.Print(out);
        out << " of type " << GLOB_GetTypeName(object.GetType());
        return false;
    }
    TPDF_CheckNumberKey(object, kStepLimit, TPDF_NumberRange{0, 1.01}, messages, false);
    TPDF_CheckNumberKey(object, kTrapColorScaling, TPDF_NumberRange{0, 1}, messages, false);
    TPDF_CheckBooleanKey(object, kTreatAsBlack, messages, false);
    return messages.IsEmpty();
}
