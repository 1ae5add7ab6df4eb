#pragma once
// The process-wide default in-memory document, in which objects that belong
// to no document are made (parameter dictionaries, operands, preference
// values, objects read from the system's own files).
//
// The document is made on first use and lives until process exit; a test can
// replace it with a fresh one (GLOB_ResetDefaultDoc).

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"

// A GLOB_Doc sharing the default document's back end.
GLOB_Doc GLOB_GetDefaultDoc();
// The default document's back end, without counting it.
GLOB_Impl* GLOB_GetDefaultImpl();
// Replaces the default document by a new empty one. Objects made in the old
// one stay valid while handles on them exist.
void GLOB_ResetDefaultDoc();

// Makers acting on the default document.
GLOB_Object GLOB_MakeDict(int32_t sizeHint = 0, bool indirect = false);
GLOB_Object GLOB_MakeArray(int32_t sizeHint = 0, bool indirect = false);
GLOB_Object GLOB_NewDefaultDocName(const std::string& name, bool indirect = false);
GLOB_Object GLOB_NewDefaultDocInteger(int32_t value, bool indirect = false);
GLOB_Object GLOB_NewDefaultDocBoolean(bool value, bool indirect = false);
GLOB_Object GLOB_NewDefaultDocReal(double value, bool indirect = false);
GLOB_Object GLOB_NewDefaultDocMark();

// Counted start-up: every unit that uses objects at static initialisation may
// hold a GLOB_ObjectFactory, which makes sure the default document exists
// before that unit's own static objects are built.
void GLOB_ObjectFactory_Acquire();
void GLOB_ObjectFactory_Release();
// Number of factory objects alive.
int32_t GLOB_ObjectFactory_UseCount();

class GLOB_ObjectFactory {
public:
    GLOB_ObjectFactory() { GLOB_ObjectFactory_Acquire(); }
    ~GLOB_ObjectFactory() { GLOB_ObjectFactory_Release(); }
    GLOB_ObjectFactory(const GLOB_ObjectFactory&) = delete;
    GLOB_ObjectFactory& operator=(const GLOB_ObjectFactory&) = delete;
};
