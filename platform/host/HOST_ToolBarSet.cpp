#include "host/HOST_ToolBarSet.h"

#include "host/HOST_CommandProcs.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"

#include <algorithm>

HOST_ToolBarSet::HOST_ToolBarSet() { m_HostBar = NewBar("Toolbar", "Tools", false); }

HOST_Word HOST_ToolBarSet::NewBar(const std::string& name, const std::string& title, bool flyout)
{
    HOST_Word handle = m_Next++;
    Bar& bar = m_Bars[handle];
    bar.name = name;
    bar.title = title;
    bar.flyout = flyout;
    bar.placed = handle == m_HostBar || m_HostBar == 0;
    return handle;
}

HOST_Word HOST_ToolBarSet::FindBar(const std::string& name) const
{
    for (const auto& [handle, bar] : m_Bars)
        if (!bar.flyout && bar.name == name)
            return handle;
    return 0;
}

void HOST_ToolBarSet::PlaceBar(const std::string& name)
{
    HOST_Word handle = FindBar(name);
    if (!handle)
        HOST_RaiseError(HOST_kErrBadParameter);
    m_Bars[handle].placed = true;
}

HOST_ToolBarSet::Bar* HOST_ToolBarSet::GetBar(HOST_Word bar)
{
    auto found = m_Bars.find(bar);
    return found == m_Bars.end() ? nullptr : &found->second;
}

HOST_ToolBarSet::Bar& HOST_ToolBarSet::CheckedBar(HOST_Word bar)
{
    Bar* record = GetBar(bar);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    return *record;
}

HOST_Word HOST_ToolBarSet::NewButton(const std::string& name, HOST_Word icon, bool separator)
{
    HOST_Word handle = m_Next++;
    Button& button = m_Buttons[handle];
    button.name = name;
    button.icon = icon;
    button.separator = separator;
    return handle;
}

HOST_ToolBarSet::Button* HOST_ToolBarSet::GetButton(HOST_Word button)
{
    auto found = m_Buttons.find(button);
    return found == m_Buttons.end() ? nullptr : &found->second;
}

void HOST_ToolBarSet::Detach(HOST_Word button)
{
    Button& record = m_Buttons[button];
    if (Bar* bar = GetBar(record.bar))
        bar->buttons.erase(std::remove(bar->buttons.begin(), bar->buttons.end(), button), bar->buttons.end());
    record.bar = 0;
}

void HOST_ToolBarSet::ReleaseButton(HOST_Word button)
{
    if (!GetButton(button))
        HOST_RaiseError(HOST_kErrBadParameter);
    Detach(button);
    m_Buttons.erase(button);
}

HOST_Word HOST_ToolBarSet::FindButton(HOST_Word bar, const std::string& name)
{
    for (HOST_Word button : CheckedBar(bar).buttons)
        if (m_Buttons[button].name == name)
            return button;
    return 0;
}

void HOST_ToolBarSet::AddButton(HOST_Word bar, HOST_Word button, bool before, HOST_Word reference)
{
    Bar& target = CheckedBar(bar);
    if (!GetButton(button) || button == reference)
        HOST_RaiseError(HOST_kErrBadParameter);
    Detach(button);
    auto at = std::find(target.buttons.begin(), target.buttons.end(), reference);
    if (reference == 0 || at == target.buttons.end())
        at = before ? target.buttons.begin() : target.buttons.end();
    else if (!before)
        ++at;
    target.buttons.insert(at, button);
    m_Buttons[button].bar = bar;
}

bool HOST_ToolBarSet::IsRoomFor(HOST_Word bar, std::int32_t buttons, std::int32_t separators)
{
    Bar& target = CheckedBar(bar);
    if (buttons < 0 || separators < 0)
        return false;
    return target.buttons.size() + static_cast<std::size_t>(buttons) + static_cast<std::size_t>(separators) <=
           kCapacity;
}

bool HOST_ToolBarSet::Press(const std::string& name, std::string* reason)
{
    auto found = std::find_if(m_Buttons.begin(), m_Buttons.end(),
                              [&](const auto& entry) { return entry.second.name == name && entry.second.execute; });
    if (found == m_Buttons.end())
    {
        if (reason)
            *reason = "no such tool button";
        return false;
    }
    const Button& button = found->second;
    return HOST_RunCommandProcs(button.execute, button.executeData, button.enabled, button.enabledData,
                                "the tool button", reason);
}

bool HOST_ToolBarSet::IsEnabled(const std::string& name)
{
    auto found = std::find_if(m_Buttons.begin(), m_Buttons.end(),
                              [&](const auto& entry) { return entry.second.name == name; });
    if (found == m_Buttons.end())
        return false;
    Button copy = found->second;
    if (!copy.enabled)
        return true;
    HOST_Bool enabled = 0;
    if (HOST_Session::Current().CallProtected(
            [&] { enabled = reinterpret_cast<HOST_ComputeProc>(copy.enabled)(copy.enabledData); }) != 0)
        return false;
    return enabled != 0;
}

std::optional<bool> HOST_ToolBarSet::IsMarked(const std::string& name)
{
    const Button* found = FindByName(name);
    if (!found || !found->marked)
        return std::nullopt;
    Button copy = *found;
    HOST_Bool marked = 0;
    if (HOST_Session::Current().CallProtected(
            [&] { marked = reinterpret_cast<HOST_ComputeProc>(copy.marked)(copy.markedData); }) != 0)
        return false;
    return marked != 0;
}

const HOST_ToolBarSet::Button* HOST_ToolBarSet::FindByName(const std::string& name) const
{
    auto found = std::find_if(m_Buttons.begin(), m_Buttons.end(),
                              [&](const auto& entry) { return entry.second.name == name; });
    return found == m_Buttons.end() ? nullptr : &found->second;
}

std::vector<std::string> HOST_ToolBarSet::PressableNames() const
{
    std::vector<std::string> names;
    for (const auto& [handle, button] : m_Buttons)
        if (button.execute)
            names.push_back(button.name);
    return names;
}
