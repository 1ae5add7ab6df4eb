#pragma once
// TRPR_SimpleTrapSetDialog: the short form of the trap set dialog (resource
// 1700). Beside the shared items it offers the trap size and a trapping
// threshold slider whose positions stand for the pairs of a TRPR_ThresholdMap.
// Threshold mode is on while the parameters match a position: the box that
// turns it on is then ticked and disabled, so the operator can tick it but
// not clear it; edits elsewhere (a load, the advanced dialog) end it.

#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "TRPR/dialogs/TRPR_ThresholdMap.h"

class TRPR_SimpleTrapSetDialog : public TRPR_ModalTrapSetDialog
{
public:
    static constexpr std::int32_t kResourceID = 1700;
    static constexpr std::int32_t kWidthItem = 1851;
    static constexpr std::int32_t kHeightItem = 1853;
    static constexpr std::int32_t kThresholdBox = 1855;
    static constexpr std::int32_t kThresholdLabel = 1856;
    static constexpr std::int32_t kPositionItem = 1857;
    static constexpr std::int32_t kSliderItem = 1858;
    static constexpr std::int32_t kLowLabel = 1859;
    static constexpr std::int32_t kHighLabel = 1860;

    explicit TRPR_SimpleTrapSetDialog(const std::string& settingsName);

    const TRPR_ThresholdMap& GetThresholdMap() const { return m_Map; }
    void SetThresholdMap(const TRPR_ThresholdMap& map) { m_Map = map; }

    void SetThresholdEnabled(bool on);
    // Takes the value of 1851, 1853 or 1858 into the working parameters;
    // true when something changed.
    bool ApplyItem(std::int32_t item);

    std::string GetDialogName() override;
    std::int32_t GetResourceID() override;
    void InitItems() override;
    void UpdateItems() override;
    bool OnItemChanged(std::int32_t item) override;
    void WriteOwnSettings(const GLOB_Object& dict) override;
    void ReadOwnSettings(const GLOB_Object& dict) override;

    // The width field's notifications: the height mirrors the width while it
    // is typed and takes it when the width is committed out of bounds.
    void OnWidthNotify(ADMItemRef item, ADMNotifierRef notifier);

private:
    bool ApplySlider();

    TRPR_ThresholdMap m_Map;
    std::int32_t m_LastPosition = 5;
};
