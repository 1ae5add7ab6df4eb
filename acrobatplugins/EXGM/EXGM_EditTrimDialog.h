#pragma once
// EXGM_EditTrimDialog: the "Trim Box" palette (resource 130): the trim box
// as trim size and offset.

#include "EXGM/EXGM_EditDialog.h"

class EXGM_EditTrimDialog : public EXGM_EditDialog
{
public:
    static constexpr unsigned kResourceId = 130;
    ~EXGM_EditTrimDialog() override;
    bool IsTrimDialog() const override { return true; }
};
