#include "GLOB/memory/iGLOB_MemoryObject.h"

#include <cstring>

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/iGLOB_MemArray.h"
#include "GLOB/memory/iGLOB_MemDict.h"
#include "GLOB/memory/iGLOB_MemoryStream.h"

namespace {

void Unlink(iGLOB_MemBody* body)
{
    if (body->m_Prev) {
        body->m_Prev->m_Next = body->m_Next;
        body->m_Next->m_Prev = body->m_Prev;
        body->m_Prev = body->m_Next = nullptr;
    }
}

[[noreturn]] void RefuseKind(int32_t kind, int line)
{
    GLIB_OStringStream text;
    text << "Unexpected memory object type: " << kind;
    GLIB_LogMessage(0, text.str().c_str(), "iGLOB_MemoryObject", line);
    throw GLIB_FatalException(L"Unexpected memory object type");  // not reached: level 0 throws
}

bool IsScalarKind(int32_t kind)
{
    return kind <= GLOB_TypeReal || kind == GLOB_TypeMark;
}

}  // namespace

void iGLOB_MemoryObject::Free(iGLOB_MemBody* body)
{
    switch (body->m_Kind) {
    case GLOB_TypeNull:
    case GLOB_TypeBoolean:
    case GLOB_TypeInteger:
    case GLOB_TypeReal:
    case GLOB_TypeMark:
        Unlink(body);
        delete static_cast<iGLOB_MemScalarBody*>(body);
        break;
    case GLOB_TypeName:
    case GLOB_TypeString:
        Unlink(body);
        delete static_cast<iGLOB_MemTextBody*>(body);
        break;
    case GLOB_TypeArray:
        // Unlink first: releasing the elements may free further bodies.
        Unlink(body);
        delete static_cast<iGLOB_MemArray*>(body);
        break;
    case GLOB_TypeDict:
        Unlink(body);
        delete static_cast<iGLOB_MemDict*>(body);
        break;
    case GLOB_TypeStream:
        Unlink(body);
        delete static_cast<iGLOB_MemoryStream*>(body);
        break;
    default:
        RefuseKind(body->m_Kind, __LINE__);
    }
}

void iGLOB_MemoryObject::FreeDetached(iGLOB_MemBody* body)
{
    switch (body->m_Kind) {
    case GLOB_TypeArray:
        static_cast<iGLOB_MemArray*>(body)->ForgetAll();
        break;
    case GLOB_TypeDict:
        static_cast<iGLOB_MemDict*>(body)->ForgetAll();
        break;
    case GLOB_TypeStream:
        static_cast<iGLOB_MemoryStream*>(body)->m_Dict.Forget();
        break;
    default:
        break;
    }
    Free(body);
}

int32_t iGLOB_MemoryObject::IntegerOf(const GLOB_NativeId& id)
{
    if (HasBody(id))
        return IsScalarKind(id.m_Kind) ? static_cast<const iGLOB_MemScalarBody*>(Body(id))->m_Integer : 0;
    return static_cast<int32_t>(static_cast<uint32_t>(id.m_Value));
}

bool iGLOB_MemoryObject::BooleanOf(const GLOB_NativeId& id)
{
    if (HasBody(id))
        return IsScalarKind(id.m_Kind) ? static_cast<const iGLOB_MemScalarBody*>(Body(id))->m_Boolean : false;
    return (id.m_Value & 0xFF) != 0;
}

double iGLOB_MemoryObject::RealOf(const GLOB_NativeId& id)
{
    if (id.m_Kind == GLOB_TypeInteger)
        return static_cast<double>(IntegerOf(id));
    if (HasBody(id))
        return static_cast<const iGLOB_MemScalarBody*>(Body(id))->m_Real;
    static_assert(sizeof(uintptr_t) >= sizeof(double), "a direct Real is kept in the value word");
    double value;
    std::memcpy(&value, &id.m_Value, sizeof value);
    return value;
}

bool iGLOB_MemoryObject::IsSame(const GLOB_NativeId& a, const GLOB_NativeId& b)
{
    const bool aIndirect = (a.m_Flags & iGLOB_MemIndirect) != 0;
    const bool bIndirect = (b.m_Flags & iGLOB_MemIndirect) != 0;
    if (aIndirect) {
        return bIndirect && Body(a)->m_Number == Body(b)->m_Number &&
               Body(a)->m_Generation == Body(b)->m_Generation;
    }
    if (bIndirect)
        return false;
    if (a.m_Kind == b.m_Kind) {
        switch (a.m_Kind) {
        case GLOB_TypeNull:
        case GLOB_TypeMark:
            return true;
        case GLOB_TypeBoolean:
            return BooleanOf(a) == BooleanOf(b);
        case GLOB_TypeInteger:
            return IntegerOf(a) == IntegerOf(b);
        case GLOB_TypeArray:
        case GLOB_TypeDict:
        case GLOB_TypeStream:
            return a.m_Value == b.m_Value;
        case GLOB_TypeReal: {
            const double d = RealOf(a) - RealOf(b);
            return d >= -GLOB_RealTolerance && d <= GLOB_RealTolerance;
        }
        case GLOB_TypeName:
        case GLOB_TypeString:
            return static_cast<const iGLOB_MemTextBody*>(Body(a))->m_Text ==
                   static_cast<const iGLOB_MemTextBody*>(Body(b))->m_Text;
        default: {
            GLIB_OStringStream text;
            text << "Unsupported direct object type: " << a.m_Kind;
            GLIB_LogMessage(0, text.str().c_str(), "iGLOB_MemoryObject", __LINE__);
            return false;
        }
        }
    }
    if ((a.m_Kind == GLOB_TypeInteger && b.m_Kind == GLOB_TypeReal) ||
        (a.m_Kind == GLOB_TypeReal && b.m_Kind == GLOB_TypeInteger)) {
        const double d = RealOf(a) - RealOf(b);
        return d >= -GLOB_RealTolerance && d <= GLOB_RealTolerance;
    }
    return false;
}
