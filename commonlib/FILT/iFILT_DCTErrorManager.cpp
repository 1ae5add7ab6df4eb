#include "FILT/iFILT_DCTErrorManager.h"

#include "FILT/FILT_Error.h"
#include "GLIB/GLIB_Log.h"

#include <string>

namespace
{
iFILT_DCTErrorManager* Manager(j_common_ptr record)
{
    // The public part is the first member, so the record's error pointer is
    // the manager itself.
    return reinterpret_cast<iFILT_DCTErrorManager*>(record->err);
}
}  // namespace

void iFILT_DCTErrorManager::Install(j_common_ptr record, int code, void* clientData)
{
    jpeg_std_error(&pub);
    pub.error_exit = &ErrorExit;
    pub.emit_message = &EmitMessage;
    pub.output_message = &OutputMessage;
    pub.trace_level = 0;
    errorCode = code;
    message[0] = '\0';
    record->err = &pub;
    record->client_data = clientData;
}

void iFILT_DCTErrorManager::ErrorExit(j_common_ptr record)
{
    iFILT_DCTErrorManager* manager = Manager(record);
    (*record->err->format_message)(record, manager->message);
    const std::string text = manager->message;
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), __FILE__, __LINE__);
    jpeg_destroy(record);
    FILT_ThrowError(manager->errorCode, text, __FILE__, __LINE__);
}

void iFILT_DCTErrorManager::EmitMessage(j_common_ptr record, int level)
{
    iFILT_DCTErrorManager* manager = Manager(record);
    jpeg_error_mgr* err = record->err;
    if (level < 0)
    {
        if (err->num_warnings == 0 || err->trace_level >= 3)
        {
            (*err->format_message)(record, manager->message);
            GLIB_LogMessage(GLIB_LOG_WARNING, manager->message, __FILE__, __LINE__);
        }
        ++err->num_warnings;
    }
    else if (level < err->trace_level)
    {
        (*err->format_message)(record, manager->message);
        if (level == 0)
            GLIB_LogMessage(GLIB_LOG_INFO, manager->message, __FILE__, __LINE__);
    }
}

void iFILT_DCTErrorManager::OutputMessage(j_common_ptr record)
{
    (*record->err->format_message)(record, Manager(record)->message);
}
