#include "GLOB/GLOB_Names.h"

#include "GLOB/GLOB_ObjectFactory.h"

GLOB_Object GLOB_MakeFlateFilterDict()
{
    GLOB_Object dict = GLOB_MakeDict(1, false);
    GLOB_Object name;
    GLOB_Impl* impl = dict.GetImpl();
    impl->NewName(name, GLOB_NameFlateDecode, false);
    impl->DictPut(dict, GLOB_KeyFilter, name);
    return dict;
}
