#pragma once
// TRPR_VisibleSeparationsMsg: a render of the separations was stopped in the
// trap editor (button 1365); the plug-in keeps only the separations that the
// stopped render left in the editor's list.

#include "GLIB/GLIB_Message.h"

#include <cstdint>
#include <utility>
#include <vector>

class TRPR_VisibleSeparationsMsg : public GLIB_Message
{
public:
    // A separation's index in the page's separated page and its display factor.
    using Entry = std::pair<std::int32_t, double>;

    TRPR_VisibleSeparationsMsg() = default;
    explicit TRPR_VisibleSeparationsMsg(std::vector<Entry> list) : separations(std::move(list)) {}

    // "TRPR_VisibleSeparationsMsg" and " <index> <factor>" for each entry in
    // order, at most 511 characters.
    std::string Describe() const override;

    std::vector<Entry> separations;
};
