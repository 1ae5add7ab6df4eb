#include "GLOB/GLOB_ObjectFactory.h"

#include <atomic>

#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

GLOB_Doc& DefaultDoc()
{
    static GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

std::atomic<int32_t>& UseCount()
{
    static std::atomic<int32_t> count{0};
    return count;
}

}  // namespace

GLOB_Doc GLOB_GetDefaultDoc()
{
    return DefaultDoc();
}

GLOB_Impl* GLOB_GetDefaultImpl()
{
    return DefaultDoc().GetImpl();
}

void GLOB_ResetDefaultDoc()
{
    DefaultDoc() = GLOB_NewMemoryDoc();
}

GLOB_Object GLOB_MakeDict(int32_t sizeHint, bool indirect)
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewDict(out, sizeHint, indirect);
    return out;
}

GLOB_Object GLOB_MakeArray(int32_t sizeHint, bool indirect)
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewArray(out, sizeHint, indirect);
    return out;
}

GLOB_Object GLOB_NewDefaultDocName(const std::string& name, bool indirect)
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewName(out, name, indirect);
    return out;
}

GLOB_Object GLOB_NewDefaultDocInteger(int32_t value, bool indirect)
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewInteger(out, value, indirect);
    return out;
}

GLOB_Object GLOB_NewDefaultDocBoolean(bool value, bool indirect)
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewBoolean(out, value, indirect);
    return out;
}

GLOB_Object GLOB_NewDefaultDocReal(double value, bool indirect)
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewReal(out, value, indirect);
    return out;
}

GLOB_Object GLOB_NewDefaultDocMark()
{
    GLOB_Object out;
    GLOB_GetDefaultImpl()->NewMark(out);
    return out;
}

void GLOB_ObjectFactory_Acquire()
{
    DefaultDoc();
    UseCount().fetch_add(1);
}

void GLOB_ObjectFactory_Release()
{
    // The document is not freed when the count returns to zero: it lives to
    // process exit, so a later acquisition or a late user still finds it.
    UseCount().fetch_sub(1);
}

int32_t GLOB_ObjectFactory_UseCount()
{
    return UseCount().load();
}
