#include "TRPR/screening/TTSL_ScreeningResources.h"

#include "TRPR/screening/TTSL_PrefsDialog.h"
#include "TRPR/screening/TTSL_PropertiesDialog.h"
#include "TRPR/resources/iTRPR_DialogResource.h"

const char* TTSL_ScreeningStringLines()
{
    return "STRING 12050 \"Select all objects of type...\"\n"
           "STRING 12051 \"Text\"\n"
           "STRING 12052 \"Image\"\n"
           "STRING 12053 \"Path\"\n"
           "STRING 12054 \"Gradient\"\n"
           "STRING 12055 \"Select all objects using Screen...\"\n"
           "STRING 12056 \"Select all objects using Calibration Curve...\"\n"
           "STRING 12057 \"Select all text objects\"\n"
           "STRING 12058 \"Select all path objects\"\n"
           "STRING 12059 \"Select all image objects\"\n"
           "STRING 12060 \"Select all gradient objects\"\n"
           "STRING 12061 \"Select all %s objects\"\n"
           "STRING 12062 \"From Process Plan\"\n"
           "STRING 12063 \"Default Screen\"\n"
           "STRING 12064 \"Default Calibration Curve\"\n"
           "STRING 12065 \"Unknown Screens\"\n"
           "STRING 12066 \"Unknown Calibration Curves\"\n"
           "STRING 12067 \"Select all \"\n"
           "STRING 12068 \"Select all \"\n"
           "STRING 12069 \"'\"\n"
           "STRING 12071 \"%d Path Object\"\n"
           "STRING 12072 \"%d Path Objects\"\n"
           "STRING 12073 \"%d Gradient\"\n"
           "STRING 12074 \"%d Gradients\"\n"
           "STRING 12075 \"%d PS Bypass\"\n"
           "STRING 12076 \"%d PS Bypasses\"\n"
           "STRING 12077 \"%d OPI Bypass\"\n"
           "STRING 12078 \"%d OPI Bypasses\"\n"
           "STRING 12079 \"%d CT/LW image\"\n"
           "STRING 12080 \"%d CT/LW images\"\n"
           "STRING 12081 \"%d Copydot image\\n(not screenable)\"\n"
           "STRING 12082 \"%d Copydot images\\n(not screenable)\"\n"
           "STRING 12085 \"Colorant\"\n"
           "STRING 12086 \"Tint\"\n"
           "STRING 12087 \"Screen Angle\"\n"
           "STRING 12088 \"Screen Pattern\"\n"
           "STRING 12094 \"%3.1f\"\n"
           "STRING 12097 \"From Process Plan\"\n"
           "STRING 12098 \"Unknown\"\n"
           "STRING 12099 \"Default Screen\"\n"
           "STRING 12100 \"Default Screen\"\n"
           "STRING 12101 \"Modified/Unapplied\"\n"
           "STRING 12102 \"CMYK angles for this screen instance have been locked in Tessela Composer and cannot be "
           "changed.\"\n"
           "STRING 12108 \"You have unapplied changes for the page.\\n\\nDo you want to apply these changes ?\"\n"
           "STRING 12109 \"You have unapplied changes for the selected objects.\\n\\nDo you want to apply these "
           "changes to the selected object's group ?\"\n"
           "STRING 12110 \"%s is a Lustrane Curve and may not be set from Tessela.\"\n"
           "BITMAP 3650\nBITMAP 3651\nBITMAP 3652\nBITMAP 3653\nBITMAP 3654\n";
}

void TTSL_RegisterPropertiesDialog()
{
    using D = TTSL_PropertiesDialog;
    iTRPR_RegisterDialogResource(
        D::kResourceID, 240, 200,
        {{D::kGroupListItem, kADMTextStaticType, 4, 4, 40, 161, ""},
         {D::kGroupLabelItem, kADMTextStaticType, 53, 10, 79, 18, ""},
         {D::kPageLabelItem, kADMTextStaticType, 53, 10, 160, 18, "Default Screen"},
         {D::kSwatchItem, kADMTextStaticType, 218, 10, 15, 15, ""},
         {D::kScreenLabelItem, kADMTextStaticType, 53, 31, 60, 8, "Screen"},
         {D::kScreenItem, kADMPopupListType, 53, 39, 180, 60, ""},
         {D::kCalibrationLabelItem, kADMTextStaticType, 53, 59, 80, 8, "Calibration Curve"},
         {D::kCalibrationItem, kADMPopupListType, 53, 67, 180, 60, ""},
         {D::kAnglesTableItem, kADMTextStaticType, 53, 89, 180, 74, ""},
         {D::kObjectCountItem, kADMTextStaticType, 4, 168, 120, 9, ""},
         {D::kApplyItem, kADMButtonType, 128, 180, 50, 14, "Apply"},
         {D::kRevertItem, kADMButtonType, 183, 180, 50, 14, "Revert"},
         {D::kApplyToAllItem, kADMButtonType, 4, 180, 50, 14, "Apply to All"},
         {D::kHiddenButtonItem, kADMButtonType, 0, 0, 0, 0, ""},
         {D::kCancelItem, kADMButtonType, 0, 0, 0, 0, ""}});
}

void TTSL_RegisterPrefsDialog()
{
    using D = TTSL_PrefsDialog;
    iTRPR_RegisterDialogResource(D::kDialogID, 197, 168,
                                 {{D::kColorsGroup, kADMFrameType, 5, 5, 187, 90, "Colors"},
                                  {D::kUnscreenedLabel, kADMTextStaticType, 15, 17, 150, 9, "Process Plan/Default Screen"},
                                  {D::kUnscreenedSwatch, kADMUserType, 172, 15, 15, 15, ""},
                                  {D::kKnownLabel, kADMTextStaticType, 15, 38, 150, 9, "Tessela Screens"},
                                  {D::kKnownSwatch, kADMUserType, 172, 35, 15, 15, ""},
                                  {D::kUnknownLabel, kADMTextStaticType, 15, 59, 150, 9, "Unknown Screens"},
                                  {D::kUnknownSwatch, kADMUserType, 172, 55, 15, 15, ""},
                                  {D::kDefaultsButton, kADMButtonType, 137, 77, 50, 14, "Defaults"},
                                  {D::kEnableWarningsBox, kADMCheckBoxType, 5, 131, 187, 10, "Enable all warning dialogs"},
                                  {D::kOKItem, kADMButtonType, 85, 148, 50, 14, "OK"},
                                  {D::kCancelItem, kADMButtonType, 141, 148, 50, 14, "Cancel"}});
}
