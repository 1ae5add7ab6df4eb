#pragma once
// TPDF_ColorantZoneDetail: the trap settings a parameter set gives one
// colorant: step limit ("SL", 0 to 1.01), trap colour scaling ("TCS", 0 to
// 1) and an optional treat-as-black override ("VAXO_BINK"). A handle on the
// dictionary plus the two defaults that absent keys read as (the set's own
// defaults when the set hands the detail out).

#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class TPDF_ColorantZoneDetail {
public:
    static constexpr double kDefaultStepLimit = 0.25;
    static constexpr double kDefaultTrapColorScaling = 1.0;

    // A new indirect dictionary in doc (or a direct one in the default
    // in-memory document) holding SL 0.25 and TCS 1.0.
    explicit TPDF_ColorantZoneDetail(const GLOB_Doc* doc = nullptr);
    // A new direct dictionary holding these values.
    TPDF_ColorantZoneDetail(double stepLimit, double trapColorScaling, const GLOB_Doc* doc = nullptr);
    // Shares an existing dictionary; absent keys read as the given defaults.
    TPDF_ColorantZoneDetail(const GLOB_Object& dict, double defaultStepLimit, double defaultTrapColorScaling);

    const GLOB_Object& GetObject() const { return m_Dict; }

    double GetStepLimit() const;
    void SetStepLimit(double value);
    double GetTrapColorScaling() const;
    void SetTrapColorScaling(double value);
    bool HasTreatAsBlack() const;
    // The override; the object layer's missing-entry error without one.
    bool GetTreatAsBlack() const;
    void SetTreatAsBlack(bool value);
    void RemoveTreatAsBlack();

    // Step limits and trap colour scalings equal within 0.00001, and the
    // same override or none on both.
    bool IsEqual(const TPDF_ColorantZoneDetail& other) const;
    std::ostream& Dump(std::ostream& out) const;

    static bool Validate(const GLOB_Object& object, std::string* report);

private:
    GLOB_Object m_Dict;
    double m_DefaultStepLimit = kDefaultStepLimit;
    double m_DefaultTrapColorScaling = kDefaultTrapColorScaling;
};

std::ostream& operator<<(std::ostream& out, const TPDF_ColorantZoneDetail& detail);
