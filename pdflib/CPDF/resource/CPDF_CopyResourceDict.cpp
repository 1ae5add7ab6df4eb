#include "CPDF/resource/CPDF_CopyResourceDict.h"

#include <string>
#include <vector>

#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Impl.h"

GLOB_Object CPDF_CopyResourceDict(const GLOB_Object& resources)
{
    const GLOB_Object copy = GLOB_ShallowCopy(resources, false);
    if (copy.IsEmpty() || copy.GetType() != GLOB_TypeDict)
        return copy;
    GLOB_Impl* impl = copy.GetImpl();
    std::vector<std::string> keys;
    impl->DictGetKeys(copy, keys, true);
    GLOB_Object category;
    for (const std::string& key : keys) {
        impl->DictGet(category, copy, key);
        const GLOB_ObjectType kind = category.GetType();
        if (kind == GLOB_TypeArray || kind == GLOB_TypeDict)
            impl->DictPut(copy, key, GLOB_ShallowCopy(category, false));
    }
    return copy;
}
