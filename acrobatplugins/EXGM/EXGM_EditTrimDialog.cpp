#include "EXGM/EXGM_EditTrimDialog.h"

EXGM_EditTrimDialog::~EXGM_EditTrimDialog() = default;
