#pragma once
// HOST_SendNotification: calls every handler of a notification with the
// arguments before the client data, each under a frame of the host's own, and
// returns how many raised. For notifications whose handlers take arguments
// (HOST_ViewerModel::Send passes the client data only).

#include "host/HOST_Session.h"
#include "host/HOST_ViewerModel.h"

template <class... Args>
int HOST_SendNotification(std::int32_t number, Args... args)
{
    std::vector<HOST_ViewerModel::Notification> handlers;
    for (const auto& entry : HOST_Session::Current().Viewer().Notifications())
        if (entry.number == number)
            handlers.push_back(entry);
    int raised = 0;
    for (const auto& entry : handlers)
    {
        auto proc = reinterpret_cast<void (*)(Args..., void*)>(entry.procedure);
        if (HOST_Session::Current().CallProtected([&] { proc(args..., entry.clientData); }) != 0)
            ++raised;
    }
    return raised;
}
