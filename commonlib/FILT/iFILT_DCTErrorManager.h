// libjpeg's error manager as the JPEG filters install it: a libjpeg error
// becomes a logged GLIB_Exception with the filter's error code, warnings go
// to the log. Internal to the JPEG filters; includes libjpeg's header.
#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

struct iFILT_DCTErrorManager
{
    jpeg_error_mgr pub;
    int errorCode = 0;
    char message[JMSG_LENGTH_MAX] = {};

    // Installs the hooks on a decompression or compression record: standard
    // set-up first, trace level 0, the filter as client data.
    void Install(j_common_ptr record, int code, void* clientData);

    static void ErrorExit(j_common_ptr record);
    static void EmitMessage(j_common_ptr record, int level);
    static void OutputMessage(j_common_ptr record);
};
