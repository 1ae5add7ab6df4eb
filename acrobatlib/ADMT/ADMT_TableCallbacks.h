#pragma once
// ADMT_TableCallbacks: what the owner of a table hears about edits; every
// operation has a default. ADMT_TableMessage and ADMT_TableWinMessage: a
// window message handed to a table for processing.

#include <cstdint>
#include <string>

class ADMT_TableCallbacks
{
public:
    virtual ~ADMT_TableCallbacks() = default;
    // Before an edited or column-wide value is stored; false refuses it and editing goes on.
    virtual bool AcceptValue(std::int32_t row, std::int32_t column, const std::string& text);
    virtual void OnCaretRow(std::int32_t row);
    // After an in-place text edit stored a different text.
    virtual void OnCellChanged(std::int32_t row, std::int32_t column);
    // An in-place editor or a column-wide edit (row -1) starts or ends.
    virtual void OnEditBegin(std::int32_t row, std::int32_t column);
    virtual void OnEditEnd(std::int32_t row, std::int32_t column);
    // After a change made by the operator.
    virtual void OnTableChanged();
};

class ADMT_TableMessage
{
public:
    virtual ~ADMT_TableMessage() = default;
};

class ADMT_TableWinMessage : public ADMT_TableMessage
{
public:
    ADMT_TableWinMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
        : message(message), wParam(wParam), lParam(lParam)
    {
    }
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
