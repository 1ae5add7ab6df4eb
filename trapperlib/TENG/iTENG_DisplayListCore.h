#pragma once
// iTENG_DisplayListCore: what a display list remembers to build the engine
// for one page (page box, trapping details, bitmap options) and, once built,
// the engine context itself. Every operation of TENG_DisplayList reaches the
// engine through here: the core empties the caller's outputs where the
// handle promises it and forwards to the plain engine function.
//
// The trapping details are a deep copy made into the default in-memory
// document, so later edits of the page's document do not reach them.

#include <cstdint>
#include <vector>

#include "TPDF/parameters/TPDF_ColorantDetails.h"

class CPDE_ContentRewriter;
class CPDE_Element;
class TPDF_BoundaryID;
class TPDF_TrapMark;
class TPDF_TrappingParameters;
class CPDE_ElementParser;
class CPDF_Path;
class GNRC_CancelCallback;
class GRPH_Matrix;
class TENG_EngineContext;
class TENG_PropertyTable;
struct TENG_EngineParameters;

class iTENG_DisplayListCore
{
public:
    iTENG_DisplayListCore(const double pageBox[4], const TPDF_ColorantDetails& parameters, int32_t bitmapMode,
                          double complexBitmapTimeout);
    // Destroys the engine; an engine error is logged, never thrown.
    ~iTENG_DisplayListCore();
    iTENG_DisplayListCore(const iTENG_DisplayListCore&) = delete;
    iTENG_DisplayListCore& operator=(const iTENG_DisplayListCore&) = delete;

    // Destroys the engine and stores the new values; build again afterwards.
    void Init(const double pageBox[4], const TPDF_ColorantDetails& parameters, int32_t bitmapMode,
              double complexBitmapTimeout);

    // Stores a deep copy; when built, passes the engine parameters on.
    void SetTrappingParameters(const TPDF_ColorantDetails& parameters);
    // Builds the engine; a failed or cancelled build leaves none, and the
    // display list can build again.
    void Build(CPDE_ElementParser* source, GNRC_CancelCallback* callback);
    void MakeEngineParameters(TENG_EngineParameters& out) const;

    TENG_EngineContext* GetEngine() const { return m_Engine; }
    const TPDF_ColorantDetails& GetParameters() const { return m_Parameters; }
    int32_t GetBitmapMode() const { return m_BitmapMode; }
    double GetComplexBitmapTimeout() const { return m_ComplexBitmapTimeout; }
    void SetComplexBitmapTimeout(double seconds) { m_ComplexBitmapTimeout = seconds; }
    void GetPageBox(double box[4]) const;

    // Trapping: the settings come from the given parameter set and the stored
    // trapping details. Without trap generation installed: 1227001.
    int32_t TrapPage(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                     GNRC_CancelCallback* callback);
    int32_t TrapSelection(const TPDF_TrappingParameters& parameters, const std::vector<TPDF_BoundaryID>& selected,
                          CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback);
    int32_t KeepAway(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                     GNRC_CancelCallback* callback);
    void WriteTrapRecords(const std::vector<TPDF_TrapMark>& records, CPDE_ContentRewriter& sink,
                          GNRC_CancelCallback* callback);

    int32_t ApplyTrapEdits(const std::vector<TPDF_TrapMark>& newRecords, const std::vector<TPDF_TrapMark>& editedRecords,
                           const std::vector<std::vector<CPDE_Element>>& trapElements, CPDE_ContentRewriter& sink,
                           GNRC_CancelCallback* callback);
    bool EditTrapShape(bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                       const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& sink,
                       GNRC_CancelCallback* callback);

    // The debug entry: the geometry the debug commands select, as a red
    // stroked path element, or an empty element.
    void DebugInternal(const char* argument, CPDE_Element& out);

    // Screening.
    void GetScreenableObjects(std::vector<int32_t>& ids) const;
    void GetObjectScreens(std::vector<int32_t>& screenIds, std::vector<int32_t>& curves,
                          std::vector<int32_t>* indices, TENG_PropertyTable* table) const;
    int32_t ResetObjectScreens();
    void SetObjectScreen(int32_t objectId, int32_t screenId, int32_t curve, const std::vector<int32_t>& data);
    void SetAllObjectsScreen(int32_t screenId, int32_t curve, const std::vector<int32_t>& data);
    void RestoreObjectScreens(const std::vector<int32_t>& indices, const std::vector<int32_t>& curves,
                              const std::vector<int32_t>& positions, const TENG_PropertyTable& table);

private:
    void DestroyEngine();

    TENG_EngineContext* m_Engine = nullptr;
    double m_PageBox[4] = {0.0, 0.0, 0.0, 0.0};
    TPDF_ColorantDetails m_Parameters;
    int32_t m_BitmapMode = 0;
    double m_ComplexBitmapTimeout = 30.0;
};
