#pragma once
// CPDF_OptContentUsage: handle on the usage dictionary of an optional-content
// group: its categories (creator, language, export, zoom, print, view, user,
// page element), each a sub-dictionary under the category key.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

// Category names; also the event names of application-usage entries. A set
// of categories is a flag word with bit (1 << value) per category.
enum CPDF_OptContentCategory : int32_t {
    CPDF_OCCategoryInvalid = 0,
    CPDF_OCCategoryView = 2,
    CPDF_OCCategoryPrint = 3,
    CPDF_OCCategoryExport = 4,
    CPDF_OCCategoryZoom = 5,
    CPDF_OCCategoryUser = 6,
    CPDF_OCCategoryLanguage = 7
};

enum CPDF_OptContentUserType : int32_t {
    CPDF_OCUserInvalid = 0,
    CPDF_OCUserInd = 1,
    CPDF_OCUserTtl = 2,
    CPDF_OCUserOrg = 3
};

enum CPDF_OptContentPageElement : int32_t {
    CPDF_OCPageElementInvalid = 0,
    CPDF_OCPageElementHF = 1,
    CPDF_OCPageElementFG = 2,
    CPDF_OCPageElementBG = 3,
    CPDF_OCPageElementL = 4
};

class CPDF_OptContentUsage {
public:
    // A new empty indirect usage dictionary in the document, or in the
    // process-wide default document without one.
    explicit CPDF_OptContentUsage(const GLOB_Doc* doc);
    // Wraps a dictionary without testing it.
    explicit CPDF_OptContentUsage(const GLOB_Object& dict);

    GLOB_Object GetDict() const { return m_Dict; }

    bool HasCreatorInfo() const;
    void RemoveCreatorInfo();
    std::string GetCreator() const;
    std::string GetContentType() const;
    GLOB_Object GetCreatorInfoEntry(const std::string& key) const;
    void SetCreatorInfo(const std::string& creator, const std::string& subtype);
    void SetCreatorInfoEntry(const std::string& key, const GLOB_Object& value);

    bool HasLanguage() const;
    void RemoveLanguage();
    std::string GetLanguage() const;
    bool IsLanguagePreferred() const;
    void SetLanguage(const std::string& language, bool preferred);

    bool HasExport() const;
    void RemoveExport();
    bool GetExportState() const;
    void SetExportState(bool on);

    bool HasZoom() const;
    void RemoveZoom();
    double GetMinZoom() const;
    double GetMaxZoom() const;
    void SetZoom(double minimum, double maximum);

    bool HasPrint() const;
    void RemovePrint();
    std::string GetPrintType() const;
    bool GetPrintState() const;
    void SetPrint(const std::string& subtype, bool on);

    bool HasView() const;
    void RemoveView();
    bool GetViewState() const;
    void SetViewState(bool on);

    bool HasUser() const;
    void RemoveUser();
    std::vector<std::string> GetUserNames() const;
    CPDF_OptContentUserType GetUserType() const;
    void SetUser(const std::vector<std::string>& names, CPDF_OptContentUserType type);

    bool HasPageElement() const;
    void RemovePageElement();
    CPDF_OptContentPageElement GetPageElementType() const;
    void SetPageElementType(CPDF_OptContentPageElement type);

    // Category access on which the getters and setters are built.
    GLOB_Object GetCategoryEntry(const std::string& category, const std::string& key) const;
    std::string GetCategoryString(const std::string& category, const std::string& key) const;
    std::string GetCategoryName(const std::string& category, const std::string& key) const;
    // -2.0 marks an absent or null entry.
    double GetCategoryReal(const std::string& category, const std::string& key) const;
    void SetCategoryEntry(const std::string& category, const std::string& key, const GLOB_Object& value);

    static bool Validate(const GLOB_Object& object, std::string* messages);

    static CPDF_OptContentUserType ParseUserType(const std::string& name);
    static std::string UserTypeName(int32_t type);
    static CPDF_OptContentPageElement ParsePageElement(const std::string& name);
    static std::string PageElementName(int32_t type);

    void Print(std::ostream& out) const;

private:
    // The category's sub-dictionary, made with the size hint when absent.
    GLOB_Object CategoryForWriting(const std::string& category, int sizeHint);
    void StoreCategory(const std::string& category, const GLOB_Object& sub);
    bool GetCategoryOn(const std::string& category, const std::string& key) const;

    GLOB_Object m_Dict;
};
