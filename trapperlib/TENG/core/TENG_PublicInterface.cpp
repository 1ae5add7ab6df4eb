#include "TENG/core/TENG_PublicInterface.h"

#include <memory>

#include "GLIB/GLIB_OStringStream.h"
#include "TENG/core/TENG_CreateContext.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_ProgressScope.h"

namespace {

constexpr const char* kPublicInterfaceSource = "TENG_PublicInterface";

[[noreturn]] void ThrowEngineError(int code, const char* text)
{
    GLIB_OStringStream message;
    message << text;
    throw TENG_Exception(code, message.str(), kPublicInterfaceSource, __LINE__);
}

} // namespace

TENG_EngineContext* TENG_CreateDisplayList(const double pageBox[4], const TENG_EngineParameters& parameters,
                                           CPDE_ElementParser* source, GNRC_CancelCallback* callback)
{
    TENG_ProgressScope scope(callback);
    TENG_EngineGlobals& globals = TENG_EngineGlobals::Instance();
    if (globals.currentContext)
        ThrowEngineError(TENG_kDisplayListExists, "An initialized display list already exists.");
    std::unique_ptr<TENG_EngineContext> context = TENG_CreateContext(pageBox, parameters, source);
    globals.currentContext = context.release();
    return globals.currentContext;
}

void TENG_DestroyDisplayList(TENG_EngineContext* context)
{
    if (!context)
        return;
    TENG_EngineGlobals& globals = TENG_EngineGlobals::Instance();
    if (context != globals.currentContext)
        ThrowEngineError(TENG_kEngineFailure, "Invalid display list.");
    globals.currentContext = nullptr;
    delete context;
}

TENG_EngineContext* TENG_GetCurrentContext()
{
    return TENG_EngineGlobals::Instance().currentContext;
}
