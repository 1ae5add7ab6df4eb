#pragma once
// Announces the file that the following findings concern.

#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Message.h"

class PPTL_FileContextMessage : public GLIB_Message {
public:
    explicit PPTL_FileContextMessage(const GFIL_FileSpec& file) : m_File(file) {}

    const GFIL_FileSpec& GetFile() const { return m_File; }

    // "Current File is: " and the file's path, narrowed.
    std::string Describe() const override;

private:
    GFIL_FileSpec m_File;
};
