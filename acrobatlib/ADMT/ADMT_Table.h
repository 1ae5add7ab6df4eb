#pragma once
// ADMT_Table: the grid of the plug-ins' dialogs (inks, colours, trap sets,
// properties): a user item of the dialog manager that hosts the grid control
// in its own window through its core. The owning dialog subclasses it to give
// the settings (GetTableSettings) and columns (GetColumns) and implements
// ADMT_TableCallbacks to hear about edits. Nothing may be called before
// Create, which makes the core.

#include "ADMT/ADMT_ColumnDesc.h"
#include "ADMT/ADMT_TableCallbacks.h"
#include "ADMT/ADMT_TableSettings.h"
#include "ADMT/iADMT_TableCoreWin32.h"
#include "adm/BaseADMItem.h"
#include "host/HOST_Types.h"

#include <memory>

class ADMT_Table : public BaseADMItem
{
public:
    ADMT_Table(ADMDialogRef owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::int32_t gridID, std::int32_t editorID, ADMT_TableCallbacks* callbacks);
    ~ADMT_Table() override;

    void Create();

    std::int32_t Init() override;
    void Draw(ADMDrawerRef drawer) override;
    bool Track(ADMTrackerRef tracker) override;
    void Notify(ADMNotifierRef notifier) override;

    virtual void Resize(std::int32_t width, std::int32_t height);
    // True when the table did not handle the message.
    virtual bool HandleMessage(const ADMT_TableMessage& message);
    virtual void GetTableSettings(ADMT_TableSettings& settings) = 0;
    virtual void GetColumns(std::vector<ADMT_ColumnDesc>& columns) = 0;
    virtual void OnCreated() {}

    void SetColumnWidth(std::int32_t column, std::int32_t width) { m_Core->SetColumnWidth(column, width); }
    std::int32_t GetColumnWidth(std::int32_t column) { return m_Core->GetColumnWidth(column); }
    void SetColumnTitle(std::int32_t column, const std::string& text) { m_Core->SetColumnTitle(column, text); }
    std::int32_t GetColumnCount() { return m_Core->GetColumnCount(); }
    void AddColumns(const std::vector<ADMT_ColumnDesc>& columns) { m_Core->AddColumns(columns); }
    void RemoveColumns(std::int32_t count) { m_Core->RemoveColumns(count); }
    void SetColumnEditable(std::int32_t column, bool editable) { m_Core->SetColumnEditable(column, editable); }
    void RemoveAllRows() { m_Core->RemoveAllRows(); }
    void SetRowCount(std::int32_t count) { m_Core->SetRowCount(count); }
    std::int32_t GetRowCount() { return m_Core->GetRowCount(); }
    void InsertRows(const char* title, std::int32_t before, std::int32_t count)
    {
        m_Core->InsertRows(title, before, count);
    }
    void DeleteRows(std::int32_t row, std::int32_t count) { m_Core->DeleteRows(row, count); }
    void SetRowTitle(std::int32_t row, const std::string& text) { m_Core->SetRowTitle(row, text); }
    void SetCellText(std::int32_t row, std::int32_t column, const std::string& text)
    {
        m_Core->SetCellText(row, column, text);
    }
    std::string GetCellText(std::int32_t row, std::int32_t column) { return m_Core->GetCellText(row, column); }
    void SetCheckState(std::int32_t row, std::int32_t column, bool on) { m_Core->SetCheckState(row, column, on); }
    bool GetCheckState(std::int32_t row, std::int32_t column) { return m_Core->GetCheckState(row, column); }
    void SetCellChoice(std::int32_t row, std::int32_t column, std::int32_t index)
    {
        m_Core->SetCellChoice(row, column, index);
    }
    std::int32_t GetCellChoice(std::int32_t row, std::int32_t column) { return m_Core->GetCellChoice(row, column); }
    void SetCellColor(std::int32_t row, std::int32_t column, int red, int green, int blue, const char* text)
    {
        m_Core->SetCellColor(row, column, red, green, blue, text);
    }
    void ClearCellColor(std::int32_t row, std::int32_t column) { m_Core->ClearCellColor(row, column); }
    void SetCellBackground(std::int32_t row, std::int32_t column, std::int32_t kind)
    {
        m_Core->SetCellBackground(row, column, kind);
    }
    void SetSelectedRow(std::int32_t row) { m_Core->SetSelectedRow(row); }
    std::int32_t GetSelectedRow() { return m_Core->GetSelectedRow(); }
    void SetSelectedCell(std::int32_t row, std::int32_t column) { m_Core->SetSelectedCell(row, column); }
    void GetSelectedCell(std::int32_t* row, std::int32_t* column) { m_Core->GetSelectedCell(row, column); }
    void Show();
    void Hide();
    void Enable(bool enable) { m_Core->Enable(enable); }
    bool IsEditSettled() { return m_Core->IsEditSettled(); }

    iADMT_TableCoreWin32* GetCore() const { return m_Core.get(); }

    static void Notification_AVIdle(void* clientData);

private:
    ADMDialogRef m_Owner;
    ADM_Rect m_Bounds;
    std::int32_t m_GridID;
    std::int32_t m_EditorID;
    ADMT_TableCallbacks* m_Callbacks;
    std::unique_ptr<iADMT_TableCoreWin32> m_Core;
    HOST_Callback m_IdleCallback = nullptr;
};
