#include "ADMT/ADMT_TableCallbacks.h"

bool ADMT_TableCallbacks::AcceptValue(std::int32_t, std::int32_t, const std::string&) { return true; }
void ADMT_TableCallbacks::OnCaretRow(std::int32_t) {}
void ADMT_TableCallbacks::OnCellChanged(std::int32_t, std::int32_t) {}
void ADMT_TableCallbacks::OnEditBegin(std::int32_t, std::int32_t) {}
void ADMT_TableCallbacks::OnEditEnd(std::int32_t, std::int32_t) {}
void ADMT_TableCallbacks::OnTableChanged() {}
