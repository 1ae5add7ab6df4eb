#include "CPDF/function/CPDF_Function.h"

#include <ostream>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
#include "CPDF/function/CPDF_FunctionArray.h"
#include "CPDF/function/CPDF_PSFunction.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/function/CPDF_SampledFunction.h"
#include "CPDF/function/CPDF_StitchingFunction.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

[[noreturn]] void Fail(const std::string& text, int line) { throw CPDF_Exception(1128008, text, "CPDF_Function", line); }

[[noreturn]] void FatalType(const char* text, int code, int line)
{
    GLIB_OStringStream message;
    message << text << code;
    GLIB_LogMessage(GLIB_LOG_FATAL, message.str().c_str(), "CPDF_Function", line);
    throw CPDF_Exception(1128008, message.str(), "CPDF_Function", line);  // not reached: FATAL throws
}

// The objects of the functions being read, outermost first: a member or
// sub-function that is one of them leads back into itself.
std::vector<GLOB_Object>& ReadChain()
{
    static std::vector<GLOB_Object> chain;
    return chain;
}

// Function objects expanded by the outermost read under way, and whether it
// went past CPDF_FunctionMaxObjects.
struct ReadCount {
    int32_t objects = 0;
    bool tooLarge = false;
};

ReadCount& TreeCount()
{
    static ReadCount count;
    return count;
}

constexpr const char* kTreeTooLarge = "Function tree too large";

class ReadGuard {
public:
    explicit ReadGuard(const GLOB_Object& object)
    {
        std::vector<GLOB_Object>& chain = ReadChain();
        ReadCount& count = TreeCount();
        if (++count.objects > CPDF_FunctionMaxObjects) {
            count.tooLarge = true;
            Fail(kTreeTooLarge, __LINE__);
        }
        if (chain.size() >= static_cast<std::size_t>(CPDF_FunctionMaxNesting))
            Fail("Functions nested too deeply", __LINE__);
        GLOB_Impl* impl = object.GetImpl();
        for (const GLOB_Object& enclosing : chain)
            if (impl && enclosing.GetImpl() == impl && impl->IsSameObject(enclosing, object))
                Fail("Function refers back to itself", __LINE__);
        chain.push_back(object);
    }
    ~ReadGuard() { ReadChain().pop_back(); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;
};

}  // namespace

CPDF_FunctionType CPDF_Function::GetTypeOfObject(const GLOB_Object& object)
{
    const int32_t kind = object.GetType();
    if (kind == GLOB_TypeArray)
        return CPDF_FT_Array;
    if (kind != GLOB_TypeStream && kind != GLOB_TypeDict)
        Fail(std::string("A Function must be a Stream, Dictionary or Array, found: ") + GLOB_GetTypeName(kind), __LINE__);
    const GLOB_Object type = object.Get(CPDF_PdfKeyFunctionType);
    if (type.GetType() == GLOB_TypeNull)
        Fail("Function missing FunctionType entry", __LINE__);
    if (type.GetType() != GLOB_TypeInteger)
        Fail(std::string("FunctionType must be an Integer, found: ") + GLOB_GetTypeName(type.GetType()), __LINE__);
    const int32_t value = type.GetImpl()->IntegerValue(type);
    switch (value) {
        case CPDF_FT_Sampled:
        case CPDF_FT_ExpInterp:
        case CPDF_FT_Stitching:
        case CPDF_FT_PostScript: return static_cast<CPDF_FunctionType>(value);
        default: Fail("Unknown Function type: " + std::to_string(value), __LINE__);
    }
}

CPDF_Function::CPDF_Function(const GLOB_Object& object)
{
    // The outermost read counts the objects of the whole tree; a sub-function
    // reader that reports a failed member and goes on is cut short there too.
    if (!ReadChain().empty()) {
        Read(object);
        return;
    }
    TreeCount() = ReadCount();
    try {
        Read(object);
    } catch (...) {
        if (TreeCount().tooLarge)
            Fail(kTreeTooLarge, __LINE__);
        throw;
    }
}

void CPDF_Function::Read(const GLOB_Object& object)
{
    ReadGuard guard(object);
    const CPDF_FunctionType type = GetTypeOfObject(object);
    CPDF_FunctionCore* body = nullptr;
    switch (type) {
        case CPDF_FT_Sampled: body = GLIB_NEW CPDF_SampledFunction(object); break;
        case CPDF_FT_ExpInterp: body = GLIB_NEW CPDF_ExpInterpFunction(object); break;
        case CPDF_FT_Stitching: body = GLIB_NEW CPDF_StitchingFunction(object); break;
        case CPDF_FT_PostScript:
            if (object.GetType() != GLOB_TypeStream)
                GLIB_LogMessage(GLIB_LOG_INFO, "Setting from non stream", __FILE__, __LINE__);
            body = GLIB_NEW CPDF_PSFunction(object);
            break;
        case CPDF_FT_Array:
            if (object.GetType() != GLOB_TypeArray)
                GLIB_LogMessage(GLIB_LOG_INFO, "Setting from non array", __FILE__, __LINE__);
            body = GLIB_NEW CPDF_FunctionArray(object);
            break;
        default: FatalType("Invalid function type encountered: ", type, __LINE__);
    }
    SetCore(body);
}

CPDF_Function::CPDF_Function(const CPDF_FunctionCore& body)
{
    CPDF_FunctionCore* copy = nullptr;
    const int type = body.GetFunctionType();
    switch (type) {
        case CPDF_FT_Sampled: copy = GLIB_NEW CPDF_SampledFunction(static_cast<const CPDF_SampledFunction&>(body)); break;
        case CPDF_FT_ExpInterp:
            copy = GLIB_NEW CPDF_ExpInterpFunction(static_cast<const CPDF_ExpInterpFunction&>(body));
            break;
        case CPDF_FT_Stitching:
            copy = GLIB_NEW CPDF_StitchingFunction(static_cast<const CPDF_StitchingFunction&>(body));
            break;
        case CPDF_FT_PostScript: copy = GLIB_NEW CPDF_PSFunction(static_cast<const CPDF_PSFunction&>(body)); break;
        case CPDF_FT_Array: copy = GLIB_NEW CPDF_FunctionArray(static_cast<const CPDF_FunctionArray&>(body)); break;
        default: FatalType("Invalid function type encountered: ", type, __LINE__);
    }
    SetCore(copy);
}

CPDF_FunctionCore* CPDF_Function::GetCore() const { return dynamic_cast<CPDF_FunctionCore*>(MATH_Function::GetCore().get()); }

int CPDF_Function::GetFunctionType() const
{
    const CPDF_FunctionCore* body = GetCore();
    return body ? body->GetFunctionType() : CPDF_FT_Null;
}

GLOB_Object CPDF_Function::GetObject() const { return GetCore()->GetObject(); }

CPDF_FunctionCore::IntervalSetPtr CPDF_Function::GetDomainSet() const { return GetCore()->GetDomainSet(); }

CPDF_FunctionCore::IntervalSetPtr CPDF_Function::GetRangeSet() const { return GetCore()->GetRangeSet(); }

CPDF_SampledFunction CPDF_Function::GetSampledFunction() const
{
    return static_cast<const CPDF_SampledFunction&>(*GetCore());
}

CPDF_ExpInterpFunction CPDF_Function::GetExpInterpFunction() const
{
    return static_cast<const CPDF_ExpInterpFunction&>(*GetCore());
}

CPDF_StitchingFunction CPDF_Function::GetStitchingFunction() const
{
    return static_cast<const CPDF_StitchingFunction&>(*GetCore());
}

CPDF_PSFunction CPDF_Function::GetPSFunction() const { return static_cast<const CPDF_PSFunction&>(*GetCore()); }

CPDF_FunctionArray CPDF_Function::GetFunctionArray() const { return static_cast<const CPDF_FunctionArray&>(*GetCore()); }

bool CPDF_Function::operator==(const CPDF_Function& other) const
{
    const int type = GetFunctionType();
    if (type != other.GetFunctionType())
        return false;
    switch (type) {
        case CPDF_FT_Null: return true;
        case CPDF_FT_Sampled: return GetSampledFunction() == other.GetSampledFunction();
        case CPDF_FT_ExpInterp: return GetExpInterpFunction() == other.GetExpInterpFunction();
        case CPDF_FT_Stitching: return GetStitchingFunction() == other.GetStitchingFunction();
        case CPDF_FT_PostScript: return GetPSFunction() == other.GetPSFunction();
        case CPDF_FT_Array: return GetFunctionArray() == other.GetFunctionArray();
        default: FatalType("Unknown CPDF_FunctionType enumeration value encounterd: ", type, __LINE__);
    }
}

std::ostream& CPDF_Function::Dump(std::ostream& out) const
{
    const CPDF_FunctionCore* body = GetCore();
    if (!body)
        return out << "Function: Null";
    return body->Dump(out);
}

std::ostream& operator<<(std::ostream& out, const CPDF_Function& function) { return function.Dump(out); }
