#pragma once
// iADMT_TableCore: the window-system-independent part of a table's core: the
// settings, the column descriptions and the owner's callbacks, and the
// operations that every core offers (iADMT_TableCoreWin32 implements them
// over the grid control).

#include "ADMT/ADMT_ColumnDesc.h"
#include "ADMT/ADMT_TableCallbacks.h"
#include "ADMT/ADMT_TableSettings.h"

#include <string>
#include <vector>

class iADMT_TableCore
{
public:
    explicit iADMT_TableCore(ADMT_TableCallbacks* callbacks) : m_Callbacks(callbacks) {}
    iADMT_TableCore(const iADMT_TableCore&) = delete;
    iADMT_TableCore& operator=(const iADMT_TableCore&) = delete;
    virtual ~iADMT_TableCore() = default;

    // Creates the control, then keeps copies of the settings and columns.
    void Initialize(const ADMT_TableSettings& settings, const std::vector<ADMT_ColumnDesc>& columns)
    {
        CreateControl(settings, columns);
        m_Initialised = true;
        m_Settings = settings;
        m_Columns = columns;
    }
    bool IsInitialised() const { return m_Initialised; }
    void SetColumnEditable(std::int32_t column, bool editable)
    {
        if (column >= 0 && column < static_cast<std::int32_t>(m_Columns.size()))
            m_Columns[column].editable = editable;
    }
    const std::vector<ADMT_ColumnDesc>& Columns() const { return m_Columns; }

    virtual void SetColumnWidth(std::int32_t column, std::int32_t width) = 0;
    virtual std::int32_t GetColumnWidth(std::int32_t column) = 0;
    virtual void SetColumnTitle(std::int32_t column, const std::string& text) = 0;
    virtual std::int32_t GetColumnCount() = 0;
    virtual void AddColumns(const std::vector<ADMT_ColumnDesc>& columns)
    {
        m_Columns.insert(m_Columns.end(), columns.begin(), columns.end());
    }
    virtual void RemoveColumns(std::int32_t count)
    {
        for (std::int32_t i = 0; i < count && !m_Columns.empty(); ++i)
            m_Columns.pop_back();
    }
    virtual void RemoveAllRows() = 0;
    virtual void SetRowCount(std::int32_t count) = 0;
    virtual std::int32_t GetRowCount() = 0;
    virtual void InsertRows(const char* title, std::int32_t before, std::int32_t count) = 0;
    virtual void DeleteRows(std::int32_t row, std::int32_t count) = 0;
    virtual void SetRowTitle(std::int32_t row, const std::string& text) = 0;
    virtual void SetCellText(std::int32_t row, std::int32_t column, const std::string& text) = 0;
    virtual std::string GetCellText(std::int32_t row, std::int32_t column) = 0;
    virtual void SetCheckState(std::int32_t row, std::int32_t column, bool on) = 0;
    virtual bool GetCheckState(std::int32_t row, std::int32_t column) = 0;
    virtual void SetCellChoice(std::int32_t row, std::int32_t column, std::int32_t index) = 0;
    virtual std::int32_t GetCellChoice(std::int32_t row, std::int32_t column) = 0;
    virtual void SetCellColor(std::int32_t row, std::int32_t column, int red, int green, int blue,
                              const char* text) = 0;
    virtual void ClearCellColor(std::int32_t row, std::int32_t column) = 0;
    virtual void SetCellBackground(std::int32_t row, std::int32_t column, std::int32_t kind) = 0;
    virtual void SetSelectedRow(std::int32_t row) = 0;
    virtual std::int32_t GetSelectedRow() = 0;
    virtual void SetSelectedCell(std::int32_t row, std::int32_t column) = 0;
    virtual void GetSelectedCell(std::int32_t* row, std::int32_t* column) = 0;
    virtual void ShowControl() = 0;
    virtual void HideControl() = 0;
    virtual void Resize(std::int32_t width, std::int32_t height) = 0;
    virtual void Update() = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEditSettled() = 0;
    virtual void CreateControl(const ADMT_TableSettings& settings, const std::vector<ADMT_ColumnDesc>& columns) = 0;

protected:
    bool m_Initialised = false;
    ADMT_TableSettings m_Settings;
    std::vector<ADMT_ColumnDesc> m_Columns;
    ADMT_TableCallbacks* m_Callbacks;
};
