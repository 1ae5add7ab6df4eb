#include "XCHG/XCHG_AVToolButtonObj.h"

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"

#include <cstddef>
#include <cstdio>

namespace
{
XCHG_AVToolButtonObj* ButtonOwnerOf(void* clientData)
{
    if (!clientData)
        throw GLIB_Exception(1155004, "A tool button callback without its button", __FILE__, __LINE__);
    auto* holder = reinterpret_cast<iXCHG_ToolButtonHolder*>(static_cast<char*>(clientData) -
                                                             offsetof(iXCHG_ToolButtonHolder, button));
    return holder->owner;
}
}  // namespace

XCHG_AVToolButtonObj::XCHG_AVToolButtonObj() { m_Holder.owner = this; }

XCHG_AVToolButtonObj::~XCHG_AVToolButtonObj()
{
    // A host button left behind would call back into a destroyed object.
    try
    {
        Release();
    }
    catch (...)
    {
        // a destructor lets nothing out; the host may already be gone
    }
}

bool XCHG_AVToolButtonObj::OnComputeEnabled() { return true; }
bool XCHG_AVToolButtonObj::OnComputeMarked() { return false; }

void XCHG_AVToolButtonObj::OnExecute()
{
    const char* name = PDFL_CorCall7(static_cast<HOST_Atom>(XCHG_AVCall173(m_Holder.button)));
    char message[256];
    std::snprintf(message, sizeof message, "ToolButton: %s Execute callback invoked", name ? name : "");
    XCHG_AVCall4(3, message, "OK", nullptr, nullptr, 1);
}

void XCHG_AVToolButtonObj::Create(const char* name, unsigned bitmapId, unsigned toolTipId)
{
    Release();
    m_Bitmap = XCHG_LoadBitmapOrIcon(bitmapId, true);
    m_Holder.button = XCHG_AVCall169(PDFL_CorCall5(name), reinterpret_cast<HOST_Word>(m_Bitmap), 0, 0);
    m_ComputeEnabled = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&ComputeEnabled));
    m_ComputeMarked = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&ComputeMarked));
    m_Execute = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Execute));
    auto data = reinterpret_cast<HOST_Word>(&m_Holder.button);
    XCHG_AVCall176(m_Holder.button, reinterpret_cast<HOST_Word>(m_ComputeEnabled), data);
    XCHG_AVCall177(m_Holder.button, reinterpret_cast<HOST_Word>(m_ComputeMarked), data);
    XCHG_AVCall175(m_Holder.button, reinterpret_cast<HOST_Word>(m_Execute), data);
    if (toolTipId != 0)
    {
        char text[256];
        XCHG_LoadResourceString(toolTipId, text, sizeof text);
        XCHG_AVCall214(m_Holder.button, reinterpret_cast<HOST_Word>(text));
    }
}

void XCHG_AVToolButtonObj::CreateSeparator(const char* name)
{
    Release();
    m_Holder.button = XCHG_AVCall169(PDFL_CorCall5(name), 0, 0, 1);
}

void XCHG_AVToolButtonObj::Release()
{
    for (HOST_Callback* callback : {&m_ComputeEnabled, &m_ComputeMarked, &m_Execute})
    {
        if (*callback)
            PDFL_CorCall9(*callback);
        *callback = nullptr;
    }
    if (m_Holder.button)
    {
        HOST_Word button = m_Holder.button;
        m_Holder.button = 0;
        XCHG_AVCall170(button);
    }
    if (m_Bitmap)
    {
        XCHG_DeleteBitmapOrIcon(m_Bitmap, true);
        m_Bitmap = nullptr;
    }
}

HOST_Bool XCHG_AVToolButtonObj::ComputeEnabled(void* clientData)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolButtonObj", "ComputeEnabled",
                                  [&] { return ButtonOwnerOf(clientData)->OnComputeEnabled(); });
}

HOST_Bool XCHG_AVToolButtonObj::ComputeMarked(void* clientData)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolButtonObj", "ComputeMarked",
                                  [&] { return ButtonOwnerOf(clientData)->OnComputeMarked(); });
}

void XCHG_AVToolButtonObj::Execute(void* clientData)
{
    XCHG_HostCallbackGuard("XCHG_AVToolButtonObj", "Execute", [&] { ButtonOwnerOf(clientData)->OnExecute(); });
}
