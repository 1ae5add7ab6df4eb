#pragma once
// EXGM_GeometryListener: told by a box tool whenever the box it edits
// changes, during a drag and after every change (the dialogs follow it).

#include "host/HOST_DocTypes.h"

class EXGM_GeometryListener
{
public:
    virtual ~EXGM_GeometryListener() = default;
    virtual void OnGeometryChanged(const HOST_FixedRect& rect, int boxType) = 0;
};
