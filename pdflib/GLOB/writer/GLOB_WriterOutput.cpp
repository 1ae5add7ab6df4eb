#include "GLOB/writer/GLOB_WriterOutput.h"

GLOB_WriterOutput::~GLOB_WriterOutput() = default;
