#include "PPTL/PPTL_MessageDispatcher.h"

#include "GLIB/GLIB_ExceptionMessage.h"
#include "GLIB/GLIB_MessageDispatcher.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_UserMessage.h"
#include "PPTL/PPTL_ElementMessage.h"
#include "PPTL/PPTL_ExceptionWrapperMessage.h"
#include "PPTL/PPTL_FileContextMessage.h"
#include "PPTL/PPTL_MessageMap.h"
#include "PPTL/PPTL_PageContextMessage.h"
#include "PPTL/PPTL_ProgressMessage.h"

namespace {
GLIB_MessageDispatcher* gPreflightDispatcher = nullptr;

bool Gate(uint32_t code) { return PPTL_MessageMap::Instance().ShouldDispatch(code); }
}  // namespace

GLIB_MessageDispatcher& PPTL_MessageDispatcher::Instance()
{
    // Never destroyed: receivers may still unregister during process exit.
    if (!gPreflightDispatcher)
        gPreflightDispatcher = GLIB_NEW GLIB_MessageDispatcher();
    return *gPreflightDispatcher;
}

bool PPTL_MessageDispatcher::HasTarget(const GLIB_MessageTarget* target) { return Instance().HasTarget(target); }

int PPTL_MessageDispatcher::AddCallback(GLIB_CallbackBase* callback) { return Instance().AddCallback(callback); }

void PPTL_MessageDispatcher::Send(const GLIB_Message& message) { Instance().Send(message); }

bool PPTL_MessageDispatcher::RemoveCallback(const GLIB_Message& message, GLIB_MessageTarget* target)
{
    return Instance().RemoveCallback(message, target);
}

bool PPTL_MessageDispatcher::RemoveTarget(GLIB_MessageTarget* target) { return Instance().RemoveTarget(target); }

void PPTL_MessageDispatcher::DetachAll() { Instance().DetachAll(); }

void PPTL_MessageDispatcher::SendUserMessage(uint32_t code)
{
    if (Gate(code))
        Send(GLIB_UserMessage(static_cast<int>(code)));
}

void PPTL_MessageDispatcher::SendUserMessage(uint32_t code, const GLIB_WStringList& parameters)
{
    if (Gate(code))
        Send(GLIB_UserMessage(static_cast<int>(code), parameters));
}

void PPTL_MessageDispatcher::SendUserMessage(uint32_t code, const GLIB_StringList& parameters)
{
    if (Gate(code))
        Send(GLIB_UserMessage(static_cast<int>(code), parameters));
}

void PPTL_MessageDispatcher::SendExceptionMessage(const GLIB_Exception& exception)
{
    if (Gate(static_cast<uint32_t>(exception.GetCode())))
        Send(GLIB_ExceptionMessage(exception));
}

void PPTL_MessageDispatcher::SendElementMessage(uint32_t code, const GLIB_WStringList& parameters,
                                                const CPDE_Element& element)
{
    if (Gate(code))
        Send(PPTL_ElementMessage(code, parameters, element));
}

void PPTL_MessageDispatcher::SendExceptionWrapper(const PPTL_ExceptionRecord& record)
{
    if (Gate(record.code))
        Send(PPTL_ExceptionWrapperMessage(record));
}

void PPTL_MessageDispatcher::SendPageContext(const std::string& pageName, const CPDF_Page& page)
{
    Send(PPTL_PageContextMessage(pageName, page));
}

void PPTL_MessageDispatcher::SendFileContext(const GFIL_FileSpec& file) { Send(PPTL_FileContextMessage(file)); }

void PPTL_MessageDispatcher::SendProgress(int16_t kind, uint8_t flag, int32_t amount)
{
    Send(PPTL_ProgressMessage(kind, flag, kind == 0 ? amount : 1));
}
