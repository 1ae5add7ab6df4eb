#pragma once
// CPDF_OptContentConfig: handle on one optional-content configuration
// dictionary: initial states, radio-button sets, presentation order and the
// application-usage entries. Values are stored and read as they are; no
// effective group state is derived here.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_OptContentAppUsage.h"
#include "CPDF/document/CPDF_OptContentGroup.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

enum CPDF_OptContentBaseState : int32_t {
    CPDF_OCBaseStateInvalid = 0,
    CPDF_OCBaseStateOn = 1,
    CPDF_OCBaseStateOff = 2,
    CPDF_OCBaseStateUnchanged = 3
};

// Intents of a configuration; a set of intents is a flag word with bit
// (1 << value) per intent.
enum CPDF_OptContentIntent : int32_t {
    CPDF_OCIntentInvalid = 0,
    CPDF_OCIntentView = 2,
    CPDF_OCIntentDesign = 3,
    CPDF_OCIntentAll = 4
};

enum CPDF_OptContentListMode : int32_t {
    CPDF_OCListModeAllPages = 1,
    CPDF_OCListModeVisiblePages = 2
};

using CPDF_OptContentRBGroup = CPDF_OptContentGroupList;
using CPDF_OptContentRBGroupList = std::vector<CPDF_OptContentRBGroup>;

class CPDF_OptContentConfig {
public:
    // A new empty indirect configuration in the document, or in the
    // process-wide default document without one.
    explicit CPDF_OptContentConfig(const GLOB_Doc* doc);
    explicit CPDF_OptContentConfig(const GLOB_Object& dict);

    GLOB_Object GetDict() const { return m_Dict; }

    bool HasName() const;
    void RemoveName();
    std::string GetName() const;
    void SetName(const std::string& name);

    bool HasCreator() const;
    void RemoveCreator();
    std::string GetCreator() const;
    void SetCreator(const std::string& creator);

    bool HasBaseState() const;
    void RemoveBaseState();
    CPDF_OptContentBaseState GetBaseState() const;
    void SetBaseState(CPDF_OptContentBaseState state);

    bool HasOnGroups() const;
    void RemoveOnGroups();
    CPDF_OptContentGroupList GetOnGroups() const;
    void SetOnGroups(const CPDF_OptContentGroupList& groups);

    bool HasOffGroups() const;
    void RemoveOffGroups();
    CPDF_OptContentGroupList GetOffGroups() const;
    void SetOffGroups(const CPDF_OptContentGroupList& groups);

    bool HasIntent() const;
    void RemoveIntent();
    uint32_t GetIntent() const;
    void SetIntent(uint32_t intents);

    bool HasAppUsages() const;
    void RemoveAppUsages();
    CPDF_OptContentAppUsageList GetAppUsages() const;
    void SetAppUsages(const CPDF_OptContentAppUsageList& entries);

    bool HasOrder() const;
    void RemoveOrder();
    GLOB_Object GetOrder() const;
    void SetOrder(const GLOB_Object& order);

    bool HasListMode() const;
    void RemoveListMode();
    CPDF_OptContentListMode GetListMode() const;
    void SetListMode(CPDF_OptContentListMode mode);

    bool HasRBGroups() const;
    void RemoveRBGroups();
    CPDF_OptContentRBGroupList GetRBGroups() const;
    void SetRBGroups(const CPDF_OptContentRBGroupList& groups);

    static bool Validate(const GLOB_Object& object, std::string* messages);
    // The rules of Validate plus those of a default configuration (base state
    // ON, View intent). Throws when those values cannot be read.
    static bool ValidateDefault(const GLOB_Object& object, std::string* messages);

    static CPDF_OptContentBaseState ParseBaseState(const std::string& name);
    static std::string BaseStateName(int32_t state);
    static CPDF_OptContentIntent ParseIntent(const std::string& name);
    static std::string IntentName(int32_t intent);
    static std::string ListModeName(int32_t mode);
    static std::string IntentText(uint32_t intents);

private:
    GLOB_Object m_Dict;
};

using CPDF_OptContentConfigList = std::vector<CPDF_OptContentConfig>;

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentConfig& config);
std::ostream& operator<<(std::ostream& out, const CPDF_OptContentConfigList& configs);
std::ostream& operator<<(std::ostream& out, const CPDF_OptContentRBGroupList& groups);
