#include "GLOB/GLOB_WriterOutput.h"

GLOB_WriterOutput::~GLOB_WriterOutput() = default;
