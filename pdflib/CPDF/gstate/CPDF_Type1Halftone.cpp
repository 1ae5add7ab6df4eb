#include "CPDF/gstate/CPDF_Type1Halftone.h"

#include <cmath>
#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Exception.h"

namespace {

const char* const kSpotFunctionNames[] = {
    "SimpleDot", "InvertedSimpleDot", "DoubleDot", "InvertedDoubleDot", "CosineDot", "Double",  "InvertedDouble",
    "Line",      "LineX",             "LineY",     "Round",             "Ellipse",   "EllipseA", "InvertedEllipseA",
    "EllipseB",  "EllipseC",          "InvertedEllipseC", "Square",     "Cross",     "Rhomboid", "Diamond"};

const char* KindName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

// The value as the dump shows it: a name's text, any other object printed.
void WriteValue(std::ostream& out, const GLOB_Object& value)
{
    if (value.GetType() == GLOB_TypeName)
        out << value.GetNameValue();
    else if (value.GetType() != GLOB_TypeNull)
        value.Print(out);
}

// Whether the function reader accepts the object; 1128008 is an answer, other failures propagate.
bool IsFunction(const GLOB_Object& object)
{
    try {
        CPDF_Function::GetTypeOfObject(object);
        return true;
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() != 1128008)
            throw;
        return false;
    }
}

void RemoveKey(const GLOB_Object& object, const std::string& key)
{
    const GLOB_Object dict = object.GetType() == GLOB_TypeStream ? object.GetStreamDict() : object;
    dict.GetImpl()->DictRemove(dict, key);
}

} // namespace

CPDF_Type1Halftone::CPDF_Type1Halftone(const GLOB_Doc& doc, double frequency, double angle,
                                       const std::string& spotFunctionName, const std::string& halftoneName)
{
    Init(doc, frequency, angle, halftoneName);
    SetSpotFunctionName(spotFunctionName);
}

CPDF_Type1Halftone::CPDF_Type1Halftone(const GLOB_Doc& doc, double frequency, double angle,
                                       const GLOB_Object& spotFunction, const std::string& halftoneName)
{
    Init(doc, frequency, angle, halftoneName);
    SetSpotFunction(spotFunction);
}

void CPDF_Type1Halftone::Init(const GLOB_Doc& doc, double frequency, double angle, const std::string& halftoneName)
{
    const GLOB_Object dict = doc.NewDict(8, true);
    dict.PutCopied(CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyHalftone));
    dict.PutInteger(CPDF_PdfKeyHalftoneType, 1);
    SetObject(dict);
    SetFrequency(frequency);
    SetAngle(angle);
    SetHalftoneName(halftoneName);
}

std::ostream& CPDF_Type1Halftone::Dump(std::ostream& out) const
{
    out << "Type 1 Halftone: [ " << "Frequency " << GetFrequency() << " Angle " << GetAngle() << " Spot Function ";
    WriteValue(out, GetSpotFunction());
    out << " Accurate Screens " << (GetAccurateScreens() ? 1 : 0) << " Transfer Function ";
    WriteValue(out, GetTransferFunction());
    return out << " Name " << GetHalftoneName() << " ] ";
}

bool CPDF_Type1Halftone::Validate(const GLOB_Object& object, std::string* report) const
{
    return ValidateObject(object, report);
}

double CPDF_Type1Halftone::GetFrequency() const
{
    return GetObject().GetNumber(CPDF_PdfKeyFrequency, 0.0);
}

double CPDF_Type1Halftone::GetAngle() const
{
    return ConvertAngle(GetObject().GetNumber(CPDF_PdfKeyAngle, 90.0));
}

GLOB_Object CPDF_Type1Halftone::GetSpotFunction() const
{
    return GetObject().Get(CPDF_PdfKeySpotFunction);
}

bool CPDF_Type1Halftone::GetAccurateScreens() const
{
    const GLOB_Object entry = GetObject().Get(CPDF_PdfKeyAccurateScreens);
    return entry.GetType() == GLOB_TypeBoolean && entry.GetImpl()->BooleanValue(entry);
}

GLOB_Object CPDF_Type1Halftone::GetTransferFunction() const
{
    return GetObject().Get(CPDF_PdfKeyTransferFunction);
}

void CPDF_Type1Halftone::SetFrequency(int32_t frequency) const
{
    GetObject().PutInteger(CPDF_PdfKeyFrequency, frequency);
}

void CPDF_Type1Halftone::SetFrequency(double frequency) const
{
    GetObject().PutReal(CPDF_PdfKeyFrequency, frequency);
}

void CPDF_Type1Halftone::SetAngle(int32_t angle) const
{
    SetAngle(static_cast<double>(angle));
}

void CPDF_Type1Halftone::SetAngle(double angle) const
{
    GetObject().PutReal(CPDF_PdfKeyAngle, ConvertAngle(angle));
}

void CPDF_Type1Halftone::SetSpotFunctionName(const std::string& name) const
{
    GetObject().PutCopied(CPDF_PdfKeySpotFunction, GetObject().GetDoc().NewName(name));
}

void CPDF_Type1Halftone::SetSpotFunction(const GLOB_Object& spotFunction) const
{
    if (spotFunction.GetType() == GLOB_TypeNull) {
        RemoveKey(GetObject(), CPDF_PdfKeySpotFunction);
        return;
    }
    if (spotFunction.GetType() != GLOB_TypeName)
        CPDF_Function::GetTypeOfObject(spotFunction);
    GetObject().PutCopied(CPDF_PdfKeySpotFunction, spotFunction);
}

void CPDF_Type1Halftone::SetSpotFunction(const CPDF_Function& spotFunction) const
{
    GetObject().PutCopied(CPDF_PdfKeySpotFunction, spotFunction.GetObject());
}

void CPDF_Type1Halftone::SetAccurateScreens(bool accurate) const
{
    if (accurate)
        GetObject().PutBoolean(CPDF_PdfKeyAccurateScreens, true);
    else
        RemoveKey(GetObject(), CPDF_PdfKeyAccurateScreens);
}

void CPDF_Type1Halftone::SetIdentityTransferFunction() const
{
    GetObject().PutCopied(CPDF_PdfKeyTransferFunction, GetObject().GetDoc().NewName("Identity"));
}

void CPDF_Type1Halftone::SetTransferFunction(const GLOB_Object& transfer) const
{
    if (transfer.GetType() == GLOB_TypeNull) {
        RemoveKey(GetObject(), CPDF_PdfKeyTransferFunction);
        return;
    }
    if (transfer.GetType() == GLOB_TypeName) {
        SetIdentityTransferFunction();
        return;
    }
    CPDF_Function::GetTypeOfObject(transfer);
    GetObject().PutCopied(CPDF_PdfKeyTransferFunction, transfer);
}

void CPDF_Type1Halftone::SetTransferFunction(const CPDF_Function& transfer) const
{
    if (!transfer.IsNull() && transfer.GetCore()->GetFunctionType() != -1)
        GetObject().PutCopied(CPDF_PdfKeyTransferFunction, transfer.GetObject());
    else
        RemoveKey(GetObject(), CPDF_PdfKeyTransferFunction);
}

void CPDF_Type1Halftone::SetHalftoneName(const std::string& name) const
{
    GetObject().PutText(CPDF_PdfKeyHalftoneName, name);
}

bool CPDF_Type1Halftone::ValidateObject(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict && object.GetType() != GLOB_TypeStream) {
        messages.AddMessage("Type 1 Halftone must be type Dict or Stream, found ") << KindName(object);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object entry;
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyType, entry)) {
        if (entry.GetType() != GLOB_TypeName) {
            messages.AddMessage("Type 1 Halftone Type must be a name, found ") << KindName(entry);
            return false;
        }
        if (entry.GetNameValue() != CPDF_PdfKeyHalftone) {
            messages.AddMessage("Type 1 Halftone Type must be ")
                << CPDF_PdfKeyHalftone << ", found " << entry.GetNameValue();
            return false;
        }
    }
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyHalftoneType, entry)) {
        messages.AddMessage("Type 1 Halftone HalftoneType must be int, not found");
        return false;
    }
    if (entry.GetType() != GLOB_TypeInteger) {
        messages.AddMessage("Type 1 Halftone HalftoneType must be int, found ") << KindName(entry);
        return false;
    }
    if (const int32_t type = entry.GetImpl()->IntegerValue(entry); type != 1) {
        messages.AddMessage("Type 1 Halftone has invalid HalftoneType: ") << type;
        return false;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyHalftoneName, entry) && entry.GetType() != GLOB_TypeString) {
        messages.AddMessage("Type 1 Halftone HalftoneName must be string, found ") << KindName(entry);
        return false;
    }
    const std::pair<const std::string*, const char*> numbers[] = {{&CPDF_PdfKeyFrequency, "Frequency"},
                                                                  {&CPDF_PdfKeyAngle, "Angle"}};
    for (const auto& [key, label] : numbers) {
        if (!impl->DictGetIfKnown(object, *key, entry)) {
            messages.AddMessage("Type 1 Halftone ") << label << " must be number, not found";
            return false;
        }
        if (entry.GetType() != GLOB_TypeInteger && entry.GetType() != GLOB_TypeReal) {
            messages.AddMessage("Type 1 Halftone ") << label << " must be number, found " << KindName(entry);
            return false;
        }
    }
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeySpotFunction, entry)) {
        messages.AddMessage("Type 1 Halftone SpotFunction must be name or function, not found");
        return false;
    }
    if (entry.GetType() == GLOB_TypeName) {
        if (!IsStandardSpotFunctionName(entry.GetNameValue())) {
            messages.AddMessage("Type 1 Halftone SpotFunction as name must be one of 21 values, found ")
                << entry.GetNameValue();
            return false;
        }
    } else if (!IsFunction(entry)) {
        messages.AddMessage("Type 1 Halftone SpotFunction must be name or function, found ") << KindName(entry);
        return false;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyAccurateScreens, entry) && entry.GetType() != GLOB_TypeBoolean) {
        messages.AddMessage("Type 1 Halftone AccurateScreens must be boolean, found ") << KindName(entry);
        return false;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyTransferFunction, entry)) {
        if (entry.GetType() == GLOB_TypeName) {
            if (entry.GetNameValue() != "Identity") {
                messages.AddMessage("Type 1 Halftone TransferFunction as name must be ")
                    << "Identity" << ", found " << entry.GetNameValue();
                return false;
            }
        } else if (!IsFunction(entry)) {
            messages.AddMessage("Type 1 Halftone TransferFunction must be name or function, found ")
                << KindName(entry);
            return false;
        }
    }
    return messages.IsEmpty();
}

double CPDF_Type1Halftone::ConvertAngle(double angle)
{
    // 90 - angle brought into [0, 180); fmod keeps huge values from looping.
    double r = std::fmod(90.0 - angle, 180.0);
    if (r < 0.0)
        r += 180.0;
    if (r >= 180.0)
        r -= 180.0;
    return r;
}

bool CPDF_Type1Halftone::IsStandardSpotFunctionName(const std::string& name)
{
    if (name == "Default")
        return true;
    for (const char* standard : kSpotFunctionNames)
        if (name == standard)
            return true;
    return false;
}
