#include "ADMT/ADMT_GridClass.h"

#include "GLIB/GLIB_Log.h"
#include "tree/TREE_Grid.h"

namespace
{
int gGridClassUsers = 0;
}

void ADMT_RegisterGridClass()
{
    if (gGridClassUsers == 0)
    {
        if (!TREE_Grid::RegisterClasses())
            GLIB_LogMessage(GLIB_LOG_FATAL, "Error registering SftTree class", "ADMT_GridClass", __LINE__);
        TREE_Grid::RegisterApp();
    }
    ++gGridClassUsers;
}

void ADMT_UnregisterGridClass()
{
    if (gGridClassUsers == 1)
    {
        TREE_Grid::UnregisterApp();
        TREE_Grid::UnregisterClasses();
    }
    if (gGridClassUsers > 0)
        --gGridClassUsers;
}
