#pragma once
// PPTL_MessageDispatcher: the one dispatcher over which the preflight library
// reports what it finds. Receivers register callbacks for the message classes
// they understand; every send delivers at once, in registration order, and the
// message lives only for the duration of the send.
//
// Sends that carry an error code are gated by PPTL_MessageMap (a limit per
// code); the page, file and progress sends are not.

#include <cstdint>
#include <string>

#include "GLIB/GLIB_Types.h"

class CPDE_Element;
class CPDF_Page;
class GFIL_FileSpec;
class GLIB_CallbackBase;
class GLIB_Exception;
class GLIB_Message;
class GLIB_MessageDispatcher;
class GLIB_MessageTarget;
struct PPTL_ExceptionRecord;

class PPTL_MessageDispatcher {
public:
    // Made at the first call and kept until the process ends.
    static GLIB_MessageDispatcher& Instance();

    static bool HasTarget(const GLIB_MessageTarget* target);
    // Takes ownership of the callback; the new number of callbacks.
    static int AddCallback(GLIB_CallbackBase* callback);
    static void Send(const GLIB_Message& message);
    static bool RemoveCallback(const GLIB_Message& message, GLIB_MessageTarget* target);
    static bool RemoveTarget(GLIB_MessageTarget* target);
    static void DetachAll();

    // Gated by the code: a GLIB_UserMessage.
    static void SendUserMessage(uint32_t code);
    static void SendUserMessage(uint32_t code, const GLIB_WStringList& parameters);
    static void SendUserMessage(uint32_t code, const GLIB_StringList& parameters);
    // Gated by the exception's code: a GLIB_ExceptionMessage.
    static void SendExceptionMessage(const GLIB_Exception& exception);
    // Gated by the code: a PPTL_ElementMessage.
    static void SendElementMessage(uint32_t code, const GLIB_WStringList& parameters, const CPDE_Element& element);
    // Gated by the record's code, not its exception's: a PPTL_ExceptionWrapperMessage.
    static void SendExceptionWrapper(const PPTL_ExceptionRecord& record);
    // Not gated.
    static void SendPageContext(const std::string& pageName, const CPDF_Page& page);
    static void SendFileContext(const GFIL_FileSpec& file);
    // Not gated; the count is the amount for kind 0 and 1 for every other kind.
    static void SendProgress(int16_t kind, uint8_t flag, int32_t amount);
};
