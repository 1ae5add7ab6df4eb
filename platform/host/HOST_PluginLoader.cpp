#include "host/HOST_PluginLoader.h"

#include "host/HOST_Session.h"

#include <dlfcn.h>

namespace
{
std::string FileNameOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}
}  // namespace

HOST_PluginLoader::~HOST_PluginLoader() { Finish(); }

bool HOST_PluginLoader::Load(const std::string& path, std::string* error)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        SetError(error, std::string("cannot load the plug-in: ") + (reason ? reason : "unknown reason"));
        return false;
    }
    auto plugInMain = reinterpret_cast<HOST_PlugInMainProc>(dlsym(library, "PlugInMain"));
    if (!plugInMain)
    {
        dlclose(library);
        SetError(error, "not a plug-in (no PlugInMain)");
        return false;
    }
    auto plugin = std::make_unique<Plugin>();
    plugin->path = path;
    plugin->fileName = FileNameOf(path);
    plugin->library = library;
    if (!Start(plugInMain, std::move(plugin), library, error))
    {
        dlclose(library);
        return false;
    }
    return true;
}

bool HOST_PluginLoader::Load(HOST_PlugInMainProc plugInMain, const std::string& fileName, void* module,
                             std::string* error)
{
    auto plugin = std::make_unique<Plugin>();
    plugin->path = fileName;
    plugin->fileName = fileName;
    return Start(plugInMain, std::move(plugin), module, error);
}

bool HOST_PluginLoader::Start(HOST_PlugInMainProc plugInMain, std::unique_ptr<Plugin> plugin, void* module,
                              std::string* error)
{
    HOST_Session& host = HOST_Session::Current();
    plugin->extension = host.AddExtension("", plugin->fileName);
    std::uint32_t version = 0;
    HOST_HandshakeProc handshake = nullptr;
    HOST_Bool accepted = 0;
    HOST_ErrorCode raised = host.CallProtected([&] {
        accepted = plugInMain(HOST_Session::kHandshakeVersion, &version, host.CoreTable(), &handshake,
                              plugin->extension, module);
    });
    if (raised || !accepted || !handshake)
    {
        SetError(error, "the plug-in did not start (PlugInMain refused)");
        return false;
    }
    if (version != HOST_Session::kHandshakeVersion)
    {
        SetError(error, "the plug-in speaks another handshake version");
        return false;
    }
    plugin->record.handshakeVersion = version;
    raised = host.CallProtected([&] { accepted = handshake(version, &plugin->record); });
    if (raised || !accepted)
    {
        SetError(error, "the plug-in refused the handshake");
        return false;
    }
    if (const char* name = host.Atoms().Text(plugin->record.extensionName))
        plugin->extension->name = name;
    Plugin& loaded = *plugin;
    m_Plugins.push_back(std::move(plugin));
    m_Finished = false;
    // A refused step ends the start-up of this plug-in; it stays loaded until Finish.
    loaded.initialized = RunStep(loaded.record.exportHFTs) && RunStep(loaded.record.importReplaceAndRegister) &&
                         RunStep(loaded.record.initialize);
    return true;
}

bool HOST_PluginLoader::RunStep(HOST_Callback step)
{
    if (!step)
        return false;
    HOST_Bool result = 0;
    HOST_ErrorCode raised =
        HOST_Session::Current().CallProtected([&] { result = reinterpret_cast<HOST_LifeCycleProc>(step)(); });
    return raised == 0 && result != 0;
}

void HOST_PluginLoader::StartupFinished() { HOST_Session::Current().Viewer().Send(HOST_kNotifyAppDidInitialize); }

void HOST_PluginLoader::Finish()
{
    if (m_Finished || m_Plugins.empty() || !HOST_Session::Exists())
        return;
    m_Finished = true;
    HOST_Session::Current().Viewer().Send(HOST_kNotifyAppWillQuit);
    for (auto it = m_Plugins.rbegin(); it != m_Plugins.rend(); ++it)
        RunStep((*it)->record.unload);
    // The host's tables must not keep procedures of libraries about to close,
    // nor the tables and servers that those libraries published.
    HOST_Session::Current().Registry().RestoreReplacedEntries();
    HOST_Session::Current().Registry().ClearServers();
    for (auto it = m_Plugins.rbegin(); it != m_Plugins.rend(); ++it)
        if ((*it)->library)
            dlclose((*it)->library);
    m_Plugins.clear();
}
