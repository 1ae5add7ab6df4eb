#pragma once
// The viewer's tool bars and tool buttons as a headless model, by handle
// (numbers of the host's own, never pointers): the host's own tool bar,
// named tool bars that plug-ins make and place, fly-out tool bars, and the
// buttons with their procedures. A front end or a test presses a button by
// its name.

#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class HOST_ToolBarSet
{
public:
    struct Button
    {
        std::string name;
        HOST_Word icon = 0;
        bool separator = false;
        std::string toolTip;
        HOST_Word bar = 0;     // the tool bar it stands in, 0 when none
        HOST_Word flyout = 0;  // the fly-out tool bar it opens, 0 when none
        HOST_Callback execute = nullptr;
        void* executeData = nullptr;
        HOST_Callback enabled = nullptr;
        void* enabledData = nullptr;
        HOST_Callback marked = nullptr;
        void* markedData = nullptr;
    };
    struct Bar
    {
        std::string name;
        std::string title;
        std::vector<HOST_Word> buttons;
        bool flyout = false;
        bool placed = false;
    };

    // Buttons and separators that one tool bar holds at most.
    static constexpr std::size_t kCapacity = 64;

    HOST_ToolBarSet();

    // The host's own tool bar (never released).
    HOST_Word HostBar() const { return m_HostBar; }
    HOST_Word NewBar(const std::string& name, const std::string& title, bool flyout);
    // Null (0) when there is none; fly-out bars have no name.
    HOST_Word FindBar(const std::string& name) const;
    void PlaceBar(const std::string& name);
    Bar* GetBar(HOST_Word bar);

    HOST_Word NewButton(const std::string& name, HOST_Word icon, bool separator);
    Button* GetButton(HOST_Word button);
    // Takes the button out of its tool bar and forgets it.
    void ReleaseButton(HOST_Word button);
    // The button of that name in the tool bar, 0 when none.
    HOST_Word FindButton(HOST_Word bar, const std::string& name);
    // Puts the button into the tool bar: before or after the reference; with
    // no reference (or one that is not in the bar) at the front when before,
    // else at the end.
    void AddButton(HOST_Word bar, HOST_Word button, bool before, HOST_Word reference);
    bool IsRoomFor(HOST_Word bar, std::int32_t buttons, std::int32_t separators);

    // Presses the button of that name: its enabled procedure first, then its
    // execute procedure, under a frame of the host's own. False with the
    // reason when there is no such button, it has no procedure, it is
    // disabled, or its procedure raised.
    bool Press(const std::string& name, std::string* reason);
    // Asks the button's enabled procedure (true without one); false when its
    // procedure raised or there is no such button.
    bool IsEnabled(const std::string& name);
    // Asks the button's marked procedure (its on or off state); nothing
    // when the button has none or there is no such button, off when the
    // procedure raised.
    std::optional<bool> IsMarked(const std::string& name);
    // The button of that name in any tool bar or none, null when none.
    const Button* FindByName(const std::string& name) const;
    // Names of the buttons that have an execute procedure, in creation order.
    std::vector<std::string> PressableNames() const;

    // The modifier keys the host reports (entry 156).
    HOST_Word Modifiers() const { return m_Modifiers; }
    void SetModifiers(HOST_Word modifiers) { m_Modifiers = modifiers; }

private:
    void Detach(HOST_Word button);
    Bar& CheckedBar(HOST_Word bar);

    std::map<HOST_Word, Bar> m_Bars;
    std::map<HOST_Word, Button> m_Buttons;
    HOST_Word m_HostBar = 0;
    HOST_Word m_Next = 1;
    HOST_Word m_Modifiers = 0;
};
