#pragma once
// Value types of the host's viewer side: the handshake between the host and a
// plug-in library, the life-cycle callbacks, notification handlers and the
// host's debugger-window table.
//
// A plug-in library exports PlugInMain (HOST_PlugInMainProc). The host calls it
// with its handshake version and core table; the plug-in's kit answers its own
// handshake version and the handshake procedure, which the host then calls
// with a record that the plug-in fills with its extension name and the four
// life-cycle callbacks (made with core entry 8).

#include "host/HOST_Types.h"

#include <cstddef>
#include <cstdint>

// The record of the handshake. The host writes the version; the plug-in the rest.
struct HOST_HandshakeRecord
{
    std::uint32_t handshakeVersion = 0;
    std::uint16_t hostField = 0;          // the host's, left unchanged by plug-ins
    HOST_Atom extensionName = HOST_kNoAtom;
    HOST_Callback exportHFTs = nullptr;                // HOST_LifeCycleProc
    HOST_Callback importReplaceAndRegister = nullptr;  // HOST_LifeCycleProc
    HOST_Callback initialize = nullptr;                // HOST_LifeCycleProc
    HOST_Callback unload = nullptr;                    // HOST_LifeCycleProc
};

// A life-cycle callback: true when the step worked.
using HOST_LifeCycleProc = HOST_Bool (*)();
using HOST_HandshakeProc = HOST_Bool (*)(std::uint32_t handshakeVersion, HOST_HandshakeRecord* record);

// The exported entry of a plug-in library ("PlugInMain"). The plug-in writes
// the handshake version it speaks and its handshake procedure; false refuses.
// 'module' is the library's handle as the host loaded it (resources, names).
using HOST_PlugInMainProc = HOST_Bool (*)(std::uint32_t hostHandshakeVersion, std::uint32_t* outHandshakeVersion,
                                          HOST_Table core, HOST_HandshakeProc* outHandshake,
                                          HOST_ExtensionID extension, void* module);

// Notifications of viewer entries 41 and 42. The handler is called with its client data.
using HOST_NotifyProc = void (*)(void* clientData);
constexpr std::int32_t HOST_kNotifyAppDidInitialize = 0;
constexpr std::int32_t HOST_kNotifyAppWillQuit = 1;

// The host's document progress monitor (viewer entry 15): its procedures in
// this order, each called with the client data that entry 15 hands out.
struct HOST_ProgressMonitorRec
{
    HOST_Word size = 0;
    void (*beginOperation)(void* clientData) = nullptr;
    void (*endOperation)(void* clientData) = nullptr;
    void (*setDuration)(HOST_Word duration, void* clientData) = nullptr;
    void (*setValue)(HOST_Word value, void* clientData) = nullptr;
};

// Idle procedures of viewer entries 39 and 40.
using HOST_IdleProc = void (*)(void* clientData);

// Entry 3 of the debugger-window table: one zero-terminated text.
using HOST_DebugWindowPrintProc = void (*)(const char* text);

// A colour as the viewer table takes it: the colour space's number and up to
// four components in 16.16 fixed point (at byte offsets 4, 8, 12 and 16).
struct HOST_ColorValue
{
    std::int16_t space = 0;
    std::int32_t value[4] = {0, 0, 0, 0};
};
static_assert(offsetof(HOST_ColorValue, value) == 4 && sizeof(HOST_ColorValue) == 20);

// A tool of the viewer (entry 24 registers it; the host identifies the tool
// by the record's address). Each procedure is a callback made with core
// entry 8; a null one is a step the tool does not take.
struct HOST_ToolRecord;
using HOST_ToolActivateProc = void (*)(HOST_ToolRecord* tool, HOST_Bool persistent);
using HOST_ToolDeactivateProc = void (*)(HOST_ToolRecord* tool);
using HOST_ToolClickProc = HOST_Bool (*)(HOST_ToolRecord* tool, HOST_Word pageView, std::int16_t x, std::int16_t y,
                                         HOST_Word modifiers, std::int32_t clickCount);
using HOST_ToolCursorProc = HOST_Bool (*)(HOST_ToolRecord* tool, HOST_Word pageView, std::int16_t x, std::int16_t y);
using HOST_ToolKeyProc = HOST_Bool (*)(HOST_ToolRecord* tool, HOST_Word key, HOST_Word modifiers);
using HOST_ToolTypeProc = HOST_Atom (*)(HOST_ToolRecord* tool);
using HOST_ToolPersistentProc = HOST_Bool (*)(HOST_ToolRecord* tool);
// Enabled and marked states of tools, menu items and tool buttons.
using HOST_ComputeProc = HOST_Bool (*)(void* clientData);
// What a menu item or a tool button does when chosen.
using HOST_ExecuteProc = void (*)(void* clientData);
// Entry 75: accepts a menu item.
using HOST_MenuItemMatchProc = HOST_Bool (*)(HOST_Word menuItem, void* clientData);

struct HOST_ToolRecord
{
    HOST_Word size = sizeof(HOST_ToolRecord);
    HOST_Callback activate = nullptr;        // HOST_ToolActivateProc
    HOST_Callback deactivate = nullptr;      // HOST_ToolDeactivateProc
    HOST_Callback doClick = nullptr;         // HOST_ToolClickProc
    HOST_Callback adjustCursor = nullptr;    // HOST_ToolCursorProc
    HOST_Callback doKeyDown = nullptr;       // HOST_ToolKeyProc
    HOST_Callback getType = nullptr;         // HOST_ToolTypeProc
    HOST_Callback isPersistent = nullptr;    // HOST_ToolPersistentProc
    HOST_Callback reserved = nullptr;
    HOST_Callback computeEnabled = nullptr;  // HOST_ComputeProc
    void* computeEnabledData = nullptr;
    HOST_Word spare[3] = {0, 0, 0};
};

// A rectangle in device pixels: left, top, right, bottom, 16 bits each.
struct HOST_DevRect
{
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
};

// The handler procedures of a host window (viewer entries 182 and 183), each a
// callback made with core entry 8; a null one is a step the window ignores.
// Every procedure gets the host window first.
using HOST_WindowMouseDownProc = void (*)(HOST_Word window, std::int16_t x, std::int16_t y, void* event);
using HOST_WindowWillCloseProc = HOST_Bool (*)(HOST_Word window, HOST_Bool quitting);
using HOST_WindowNotifyProc = void (*)(HOST_Word window);
using HOST_WindowKeyDownProc = void (*)(HOST_Word window, char key, void* event);
using HOST_WindowDrawProc = void (*)(HOST_Word window, const HOST_DevRect* updateRect);
using HOST_WindowWillBeResizedProc = HOST_Bool (*)(HOST_Word window, HOST_DevRect* frame);
using HOST_WindowEditOpProc = void (*)(HOST_Word window, HOST_Atom operation);
using HOST_WindowCanEditOpProc = HOST_Bool (*)(HOST_Word window, HOST_Atom operation);
using HOST_WindowCursorProc = void (*)(HOST_Word window, std::int16_t x, std::int16_t y);
using HOST_WindowDidResizeProc = void (*)(HOST_Word window, const HOST_DevRect* newFrame);
using HOST_WindowDestroyThingProc = void (*)(HOST_Word window, void* platformThing);

struct HOST_WindowHandlerRecord
{
    HOST_Word size = sizeof(HOST_WindowHandlerRecord);
    HOST_Callback mouseDown = nullptr;             // HOST_WindowMouseDownProc
    HOST_Callback willClose = nullptr;             // HOST_WindowWillCloseProc
    HOST_Callback didClose = nullptr;              // HOST_WindowNotifyProc
    HOST_Callback didActivate = nullptr;           // HOST_WindowNotifyProc
    HOST_Callback didBecomeKey = nullptr;          // HOST_WindowNotifyProc
    HOST_Callback keyDown = nullptr;               // HOST_WindowKeyDownProc
    HOST_Callback willResignKey = nullptr;         // HOST_WindowNotifyProc
    HOST_Callback willDeactivate = nullptr;        // HOST_WindowNotifyProc
    HOST_Callback draw = nullptr;                  // HOST_WindowDrawProc
    HOST_Callback willBeResized = nullptr;         // HOST_WindowWillBeResizedProc
    HOST_Callback performEditOp = nullptr;         // HOST_WindowEditOpProc
    HOST_Callback canPerformEditOp = nullptr;      // HOST_WindowCanEditOpProc
    HOST_Callback adjustCursor = nullptr;          // HOST_WindowCursorProc
    HOST_Callback didResize = nullptr;             // HOST_WindowDidResizeProc
    HOST_Callback destroyPlatformThing = nullptr;  // HOST_WindowDestroyThingProc
};
