#pragma once
// Loads plug-ins into the running host session and runs their life cycle:
// the library's PlugInMain, the handshake, then export, import and register,
// and initialise; at the end of the host's start-up notification 0, before it
// quits notification 1, and last each plug-in's unload, in reverse load order.
//
// A plug-in is a shared library (dlopen) that exports "PlugInMain", or, for
// tests, that entry given directly. Each life-cycle callback runs under a
// frame of the host's own, as the host runs every call into a plug-in: a raise
// counts as a refused step. A plug-in that refuses its initialisation stays
// loaded until the end, when its unload still runs.

#include "host/HOST_ViewerTypes.h"

#include <memory>
#include <string>
#include <vector>

class HOST_PluginLoader
{
public:
    struct Plugin
    {
        std::string path;
        std::string fileName;
        void* library = nullptr;  // dlopen handle; null for an entry given directly
        HOST_ExtensionID extension = nullptr;
        HOST_HandshakeRecord record;
        bool initialized = false;
    };

    HOST_PluginLoader() = default;
    HOST_PluginLoader(const HOST_PluginLoader&) = delete;
    HOST_PluginLoader& operator=(const HOST_PluginLoader&) = delete;
    // Unloads what is still loaded (Finish).
    ~HOST_PluginLoader();

    // Loads the library and runs PlugInMain, the handshake and the start-up
    // steps. False with the reason in *error when the library cannot be
    // loaded, has no PlugInMain, or refuses the handshake; nothing stays
    // loaded then. A refused start-up step is no load failure.
    bool Load(const std::string& path, std::string* error);
    // The same for an entry of this process; fileName is what core entry 13 reports.
    bool Load(HOST_PlugInMainProc plugInMain, const std::string& fileName, void* module, std::string* error);

    // Notification 0: the host has finished starting.
    void StartupFinished();
    // Notification 1, then every plug-in's unload (last loaded first) and dlclose.
    void Finish();

    const std::vector<std::unique_ptr<Plugin>>& Plugins() const { return m_Plugins; }

private:
    bool Start(HOST_PlugInMainProc plugInMain, std::unique_ptr<Plugin> plugin, void* module, std::string* error);
    bool RunStep(HOST_Callback step);

    std::vector<std::unique_ptr<Plugin>> m_Plugins;
    bool m_Finished = false;
};
