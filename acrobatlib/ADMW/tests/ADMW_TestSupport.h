#pragma once
// What the toolkit's tests share: a test host with the toolkit's strings, a
// fresh dialog manager model, and small helpers over text objects.

#include "PDFL/PDFL_ASExtraCalls5.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <string>

inline const char* kADMWTestResources = R"(VXRES 1
STRING 100 "Continue?"
STRING 101 "Overwrite?"
STRING 200 "Cannot read %s now"
STRING 10890 "Unrelated string"
STRING 19000 "An unrecoverable error has occurred.  Details: %s"
)";

struct ADMW_TestHost : XCHG_TestHost
{
    ADMW_TestHost() : XCHG_TestHost(kADMWTestResources) { ADM_ResetModel(); }
    ~ADMW_TestHost()
    {
        ADM_ResetModel();
        WIN_ResetInput();
    }
};

inline HOST_Text MakeText(const std::u16string& text)
{
    HOST_Text t = PDFL_ASExtraCall3();
    PDFL_ASExtraCall13(t, text.c_str(), 1);
    return t;
}

inline std::u16string TextOf(HOST_Text text) { return PDFL_ASExtraCall21(text); }
