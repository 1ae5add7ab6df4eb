#include "TPDF/parameters/TPDF_TrappingInfo.h"

#include <ostream>

#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "TPDF/parameters/TPDF_TrappingNames.h"

namespace {

const char* const kVersion = "Version";
const char* const kTrapping = "T";
const char* const kDetails = "D";
const char* const kSets = "TP";
const char* const kReferences = "TR";

std::string& VersionText()
{
    static std::string version;
    return version;
}

void PutPrinted(std::ostream& out, const GLOB_Object& object)
{
    object.Print(out);
    out << " of type " << GLOB_GetTypeName(object.GetType());
}

// The set name a reference of "TR" holds, when it holds one.
bool ReferenceName(const GLOB_Object& reference, std::string& name)
{
    if (reference.GetType() != GLOB_TypeDict)
        return false;
    GLOB_Object entry;
    if (!reference.GetImpl()->DictGetIfKnown(reference, kSets, entry) || entry.GetType() != GLOB_TypeName)
        return false;
    name = entry.GetNameValue();
    return true;
}

// The entry of a dictionary when it is of the given kind; otherwise (no
// dictionary, no entry, another kind) an empty object. A stored info read from
// a page may lack any part of its structure.
GLOB_Object EntryOfKind(const GLOB_Object& dict, const char* key, GLOB_ObjectType kind)
{
    GLOB_Object entry;
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict || !dict.GetImpl()->DictGetIfKnown(dict, key, entry) ||
        entry.GetType() != kind)
        return GLOB_Object();
    return entry;
}

}  // namespace

void TPDF_SetTrappingInfoVersion(const std::string& version) { VersionText() = version; }

const std::string& TPDF_GetTrappingInfoVersion() { return VersionText(); }

TPDF_TrappingInfo::TPDF_TrappingInfo(const GLOB_Doc* doc) { Build(TPDF_ColorantDetails(doc), doc); }

TPDF_TrappingInfo::TPDF_TrappingInfo(const CPDF_Page& page, const GLOB_Doc* doc)
{
    Build(TPDF_ColorantDetails(page, doc), doc);
}

TPDF_TrappingInfo::TPDF_TrappingInfo(const TPDF_ColorantDetails& details, const GLOB_Doc* doc) { Build(details, doc); }

TPDF_TrappingInfo::TPDF_TrappingInfo(const std::string& name, const TPDF_TrappingParameters& parameters,
                                     const TPDF_ColorantDetails& details, const GLOB_Doc* doc)
{
    Build(details, doc);
    SetParameterSet(name, parameters);
}

TPDF_TrappingInfo::TPDF_TrappingInfo(const GLOB_Object& dict) : m_Dict(dict) {}

void TPDF_TrappingInfo::Build(const TPDF_ColorantDetails& details, const GLOB_Doc* doc)
{
    m_Dict = doc ? doc->NewDict(3, true) : GLOB_MakeDict(3, false);
    const GLOB_Doc home = m_Dict.GetDoc();
    // PutCopied keeps details of the same back end as they are (so writes
    // through their handle still reach the info) and copies others deep.
    const GLOB_Object trapping = home.NewDict(1, false);
    trapping.PutCopied(kDetails, details.GetObject());
    GLOB_Impl* impl = m_Dict.GetImpl();
    impl->DictPut(m_Dict, kTrapping, trapping);
    impl->DictPut(m_Dict, kSets, home.NewDict(0, false));
    impl->DictPut(m_Dict, kReferences, home.NewArray(0, false));
    StampVersion();
}

void TPDF_TrappingInfo::StampVersion()
{
    m_Dict.GetImpl()->DictPut(m_Dict, kVersion, m_Dict.GetDoc().NewString(VersionText()));
}

GLOB_Object TPDF_TrappingInfo::GetSets() const { return EntryOfKind(m_Dict, kSets, GLOB_TypeDict); }

GLOB_Object TPDF_TrappingInfo::GetReferences() const { return EntryOfKind(m_Dict, kReferences, GLOB_TypeArray); }

TPDF_ColorantDetails TPDF_TrappingInfo::GetTrappingDetails() const
{
    return TPDF_ColorantDetails(EntryOfKind(EntryOfKind(m_Dict, kTrapping, GLOB_TypeDict), kDetails, GLOB_TypeDict));
}

void TPDF_TrappingInfo::SetTrappingDetails(const TPDF_ColorantDetails& details)
{
    const GLOB_Object trapping = m_Dict.Get(kTrapping);
    const GLOB_Object copy = m_Dict.GetDoc().CopyObject(details.GetObject(), true);
    trapping.GetImpl()->DictPut(trapping, kDetails, copy);
}

bool TPDF_TrappingInfo::HasParameterSet(const std::string& name) const
{
    const GLOB_Object sets = GetSets();
    return !sets.IsEmpty() && sets.GetImpl()->DictKnown(sets, name);
}

TPDF_TrappingParameters TPDF_TrappingInfo::GetParameterSet(const std::string& name) const
{
    return TPDF_TrappingParameters(GetSets().Get(name));
}

void TPDF_TrappingInfo::SetParameterSet(const std::string& name, const TPDF_TrappingParameters& parameters)
{
    const GLOB_Doc home = m_Dict.GetDoc();
    const GLOB_Object sets = GetSets();
    sets.GetImpl()->DictPut(sets, name, home.CopyObject(parameters.GetObject(), true));

    const GLOB_Object references = GetReferences();
    GLOB_Impl* impl = references.GetImpl();
    const int32_t n = impl->ArrayLength(references);
    for (int32_t i = 0; i < n; ++i) {
        std::string held;
        if (ReferenceName(references.GetAt(i), held) && held == name)
            return;
    }
    const GLOB_Object reference = home.NewDict(1, false);
    reference.GetImpl()->DictPut(reference, kSets, home.NewName(name));
    impl->ArrayPut(references, n, reference);
    StampVersion();
}

void TPDF_TrappingInfo::RemoveParameterSet(const std::string& name)
{
    const GLOB_Object sets = GetSets();
    if (sets.GetImpl()->DictKnown(sets, name)) {
        sets.GetImpl()->DictRemove(sets, name);
        const GLOB_Object references = GetReferences();
        GLOB_Impl* impl = references.GetImpl();
        const int32_t n = impl->ArrayLength(references);
        for (int32_t i = 0; i < n; ++i) {
            std::string held;
            if (ReferenceName(references.GetAt(i), held) && held == name) {
                impl->ArrayRemove(references, i);
                return;
            }
        }
    }
    StampVersion();
}

int32_t TPDF_TrappingInfo::GetParameterSetCount() const
{
    const GLOB_Object references = GetReferences();
    return references.IsEmpty() ? 0 : references.GetImpl()->ArrayLength(references);
}

std::string TPDF_TrappingInfo::GetParameterSetName(int32_t index) const
{
    const GLOB_Object references = GetReferences();
    std::string name;
    if (references.IsEmpty() || index < 0 || index >= references.GetImpl()->ArrayLength(references) ||
        !ReferenceName(references.GetAt(index), name))
        return "";
    return name;
}

bool TPDF_TrappingInfo::HasTrapParams() const { return HasParameterSet(TPDF_Name_TrapParams); }

TPDF_TrappingParameters TPDF_TrappingInfo::GetTrapParams() const { return GetParameterSet(TPDF_Name_TrapParams); }

void TPDF_TrappingInfo::SetTrapParams(const TPDF_TrappingParameters& parameters)
{
    SetParameterSet(TPDF_Name_TrapParams, parameters);
}

bool TPDF_TrappingInfo::IsEqual(const TPDF_TrappingInfo& other) const
{
    const GLOB_Object mine = GetTrappingDetails().GetObject();
    const GLOB_Object theirs = other.GetTrappingDetails().GetObject();
    if (mine.IsEmpty() ? theirs.GetType() != GLOB_TypeNull : !GLOB_Object::CompareDeep(mine, theirs))
        return false;
    const int32_t n = GetParameterSetCount();
    if (n != other.GetParameterSetCount())
        return false;
    for (int32_t i = 0; i < n; ++i) {
        const std::string name = GetParameterSetName(i);
        if (HasParameterSet(name) != other.HasParameterSet(name))
            return false;
        if (HasParameterSet(name) && !GetParameterSet(name).IsEqual(other.GetParameterSet(name)))
            return false;
    }
    return true;
}

std::ostream& TPDF_TrappingInfo::Dump(std::ostream& out) const
{
    const TPDF_ColorantDetails details = GetTrappingDetails();
    out << "Trapping Details:";
    if (!details.GetObject().IsEmpty())  // a stored info may lack its details
        out << details;
    out << "\n";
    const int32_t n = GetParameterSetCount();
    for (int32_t i = 0; i < n; ++i) {
        const std::string name = GetParameterSetName(i);
        if (HasParameterSet(name))  // a reference without its set lists nothing
            out << "Trapping Parameters[" << name << "]\n" << GetParameterSet(name);
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const TPDF_TrappingInfo& info) { return info.Dump(out); }

bool TPDF_TrappingInfo::Validate(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict) {
        PutPrinted(messages.AddMessage("Trapping Info object is not a dictionary, found: "), object);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();

    GLOB_Object trapping;
    if (!impl->DictGetIfKnown(object, kTrapping, trapping)) {
        messages.AddMessage("The required ") << kTrapping << " key is missing";
    } else if (trapping.GetType() != GLOB_TypeDict) {
        PutPrinted(messages.AddMessage("The ") << kTrapping << " key must be a dictionary, found: ", trapping);
    } else {
        GLOB_Object details;
        if (!trapping.GetImpl()->DictGetIfKnown(trapping, kDetails, details)) {
            messages.AddMessage("The required ") << kDetails << " key is missing from the trapping object.";
        } else {
            std::string detailsReport;
            if (!TPDF_ColorantDetails::Validate(details, &detailsReport))
                messages.AddMessage(detailsReport);
        }
    }

    GLOB_Object sets;
    if (!impl->DictGetIfKnown(object, kSets, sets)) {
        messages.AddMessage("The required ") << kSets << " key is missing from the trapping info object.";
        return false;
    }
    if (sets.GetType() != GLOB_TypeDict) {
        PutPrinted(messages.AddMessage("The ") << kSets << " key must specify a dictionary, found: ", sets);
        return false;
    }

    GLOB_Object references;
    if (!impl->DictGetIfKnown(object, kReferences, references)) {
        messages.AddMessage("The required ") << kReferences << " key is missing from the trapping info object.";
    } else if (references.GetType() != GLOB_TypeArray) {
        PutPrinted(messages.AddMessage("The ") << kReferences << " key must specify a valid array, found: ",
                   references);
    } else {
        const int32_t n = references.GetImpl()->ArrayLength(references);
        for (int32_t i = 0; i < n; ++i) {
            const GLOB_Object reference = references.GetAt(i);
            GLOB_Object name;
            if (reference.GetType() != GLOB_TypeDict) {
                PutPrinted(messages.AddMessage("Value ") << kReferences << "[" << i << "] must be a dictionary, found ",
                           reference);
            } else if (!reference.GetImpl()->DictGetIfKnown(reference, kSets, name)) {
                messages.AddMessage("Value ") << kReferences << "[" << i << "] is missing the required " << kSets
                                              << " key";
            } else if (name.GetType() != GLOB_TypeName) {
                PutPrinted(messages.AddMessage("Value ")
                               << kReferences << "[" << i << "] spcifies an invalid " << kSets << " key, found ",
                           name);
            } else {
                const std::string setName = name.GetNameValue();
                GLOB_Object set;
                std::string setReport;
                if (!sets.GetImpl()->DictGetIfKnown(sets, setName, set))
                    messages.AddMessage("Trapping parameters '")
                        << setName << "' is missing from the trapping parameters dictionary";
                else if (!TPDF_TrappingParameters::Validate(set, &setReport))
                    messages.AddMessage("The trapping parameters '") << setName << "' are invalid: " << setReport;
            }
        }
    }
    return messages.IsEmpty();
}
