#include "GLOB/syntax/GLOB_LexerInput.h"

GLOB_LexerInput::~GLOB_LexerInput() = default;
