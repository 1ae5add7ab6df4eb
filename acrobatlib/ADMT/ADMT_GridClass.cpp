#include "ADMT/ADMT_GridClass.h"

#include "GLIB/GLIB_Log.h"
#include "XCHG/XCHG_LocaleLibrary.h"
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
        SftTree_RegisterApp2(XCHG_GetPluginModule());
    }
    ++gGridClassUsers;
}

void ADMT_UnregisterGridClass()
{
    if (gGridClassUsers == 1)
    {
        SftTree_UnregisterApp2(XCHG_GetPluginModule());
        TREE_Grid::UnregisterClasses();
    }
    if (gGridClassUsers > 0)
        --gGridClassUsers;
}
