#include "host/HOST_CoreTable.h"

#include "host/HOST_CoreEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"

#include <algorithm>
#include <cstring>

namespace
{
HOST_Session& Host() { return HOST_Session::Current(); }

void Raise(HOST_ErrorCode code) { HOST_RaiseError(code); }
void PushFrame(HOST_ErrorFrame* frame)
{
    if (!frame)
        HOST_RaiseError(HOST_kErrBadParameter);
    Host().Frames().Push(frame);
}
void PopFrame() { Host().Frames().Pop(); }
HOST_ErrorCode ErrorCode() { return Host().Frames().ReadCode(); }

HOST_Atom AtomFromText(const char* name)
{
    if (!name)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_Atom atom = Host().Atoms().Intern(name);
    if (atom == HOST_kNoAtom)
        HOST_RaiseError(HOST_kErrTooManyAtoms);
    return atom;
}

HOST_Bool AtomExists(const char* name, HOST_Atom* outAtom)
{
    HOST_Atom atom = Host().Atoms().Find(name);
    if (outAtom)
        *outAtom = atom;
    return atom != HOST_kNoAtom;
}

const char* AtomText(HOST_Atom atom)
{
    const char* text = Host().Atoms().Text(atom);
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    return text;
}

HOST_Callback NewCallback(HOST_ExtensionID extension, HOST_Proc procedure)
{
    return Host().MakeCallback(extension, procedure);
}

void DestroyCallback(HOST_Callback callback)
{
    if (!Host().DestroyCallback(callback))
        HOST_RaiseError(HOST_kErrBadParameter);
}

HOST_Table FindTable(HOST_Atom name, std::uint32_t version) { return Host().Registry().Find(name, version); }

HOST_Word Config(HOST_Atom key)
{
    const char* text = Host().Atoms().Text(key);
    return text ? Host().Config(text) : 0;
}

HOST_Word PlugInFileName(HOST_ExtensionID extension, char* buffer, HOST_Size bufferSize)
{
    if (!extension || !buffer || bufferSize == 0)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::size_t length = std::min<std::size_t>(extension->fileName.size(), bufferSize - 1);
    std::memcpy(buffer, extension->fileName.data(), length);
    buffer[length] = '\0';
    return length;
}
}  // namespace

void HOST_CoreTable::Install(HOST_FunctionTable& table)
{
    HOST_FillCoreUnsupported(table.Entries());
    table.Install<HOST_CoreEntry<1>>(&Raise);
    table.Install<HOST_CoreEntry<2>>(&PushFrame);
    table.Install<HOST_CoreEntry<3>>(&PopFrame);
    table.Install<HOST_CoreEntry<4>>(&ErrorCode);
    table.Install<HOST_CoreEntry<5>>(&AtomFromText);
    table.Install<HOST_CoreEntry<6>>(&AtomExists);
    table.Install<HOST_CoreEntry<7>>(&AtomText);
    table.Install<HOST_CoreEntry<8>>(&NewCallback);
    table.Install<HOST_CoreEntry<9>>(&DestroyCallback);
    table.Install<HOST_CoreEntry<10>>(&FindTable);
    table.Install<HOST_CoreEntry<11>>(&Config);
    table.Install<HOST_CoreEntry<13>>(&PlugInFileName);
}
