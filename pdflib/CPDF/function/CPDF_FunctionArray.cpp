#include "CPDF/function/CPDF_FunctionArray.h"

#include <ostream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_PSFunction.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"

void CPDF_FunctionArray::Build(const GLOB_Doc& doc, const std::vector<CPDF_Function>& functions)
{
    const GLOB_Object array = doc.NewArray(static_cast<int32_t>(functions.size()), true);
    GLOB_Impl* impl = array.GetImpl();
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const GLOB_Object member = functions[i].GetObject();
        impl->ArrayPut(array, static_cast<int32_t>(i),
                       member.GetImpl() == impl ? member : array.GetDoc().CopyObject(member, true));
    }
    iCPDF_FunctionArrayCore* core = GLIB_NEW iCPDF_FunctionArrayCore();
    m_SubCore = SubCorePtr(core);
    core->SetFunctions(functions);
    m_Object = array;
}

CPDF_FunctionArray::CPDF_FunctionArray()
{
    const CPDF_PSFunction identity;
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    const GLOB_Object array = doc.NewArray(1, true);
    GLOB_Impl* impl = array.GetImpl();
    const GLOB_Object member = identity.GetObject();
    impl->ArrayPut(array, 0, member.GetImpl() == impl ? member : array.GetDoc().CopyObject(member, true));
    iCPDF_FunctionArrayCore* core = GLIB_NEW iCPDF_FunctionArrayCore();
    m_SubCore = SubCorePtr(core);
    core->SetFunctions({CPDF_Function(array.GetAt(0))});
    m_Object = array;
}

CPDF_FunctionArray::CPDF_FunctionArray(const GLOB_Doc& doc, const std::vector<CPDF_Function>& functions)
{
    Build(doc, functions);
}

CPDF_FunctionArray::CPDF_FunctionArray(const GLOB_Object& object)
{
    if (object.GetType() != GLOB_TypeArray)
        throw CPDF_Exception(1128008, "Function array must be n m-in, 1-out function objects.", "CPDF_FunctionArray",
                             __LINE__);
    GLOB_Impl* impl = object.GetImpl();
    const int32_t n = impl->ArrayLength(object);
    std::vector<CPDF_Function> members;
    members.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        members.emplace_back(object.GetAt(i));
    iCPDF_FunctionArrayCore* core = GLIB_NEW iCPDF_FunctionArrayCore();
    m_SubCore = SubCorePtr(core);
    core->SetFunctions(members);
    m_Object = object;
}

bool CPDF_FunctionArray::operator==(const CPDF_FunctionArray& other) const
{
    const std::vector<CPDF_Function>& a = ArrayCore().m_Functions;
    const std::vector<CPDF_Function>& b = other.ArrayCore().m_Functions;
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

bool CPDF_FunctionArray::IsIdentity() const
{
    for (const CPDF_Function& f : ArrayCore().m_Functions)
        if (!f.GetCore()->IsIdentity())
            return false;
    return true;
}

std::ostream& CPDF_FunctionArray::Dump(std::ostream& out) const
{
    out << GetTypeName() << " Function\n" << "Domain: ";
    GetBodyConst()->m_Domain->Dump(out) << "\n" << "Range: ";
    return GetBodyConst()->m_Range->Dump(out) << "\n";
}

void CPDF_FunctionArray::EvaluateCore(double* inputs, double* outputs, std::size_t count) const
{
    const std::vector<CPDF_Function>& members = ArrayCore().m_Functions;
    const std::size_t m = static_cast<std::size_t>(GetNumInputs());
    const std::size_t n = members.size();
    for (std::size_t p = 0; p < count; ++p)
        for (std::size_t i = 0; i < n; ++i)
            members[i].GetCore()->Evaluate(inputs + p * m, outputs + p * n + i, 1);
}
