#include "PPTL/PPTL_ValidateParams.h"

#include <istream>
#include <iterator>

#include "GLOB/preferences/GLOB_PreferencesValidator.h"
#include "PPTL/PPTL_MessageDispatcher.h"

bool PPTL_ValidateParams(const std::string& typeName, const GLOB_Object& dict, std::istream& specification,
                         bool dispatch)
{
    const std::string text((std::istreambuf_iterator<char>(specification)), std::istreambuf_iterator<char>());
    GLOB_PreferencesValidator validator(text);
    validator.Validate(dict, typeName);
    const size_t count = validator.GetErrorCount();
    if (dispatch)
        for (size_t i = 0; i < count; ++i)
            PPTL_MessageDispatcher::SendExceptionMessage(validator.GetError(i));
    return count == 0;
}
