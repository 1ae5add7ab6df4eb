#pragma once
// EXGM_EditGeomDialog: the "Page Geometry" palette (resource 128): any of
// the five boxes, chosen in its region list, shown as offsets or coordinates.

#include "EXGM/EXGM_EditDialog.h"

class EXGM_EditGeomDialog : public EXGM_EditDialog
{
public:
    static constexpr unsigned kResourceId = 128;
    void OnCreated() override;
    void OnCommand(int item, int code) override;
    void SetBoxType(int boxType);
};
