#ifndef GFIL_TEMPFILELIST_H
#define GFIL_TEMPFILELIST_H

#include "GFIL/GFIL_FileSpec.h"

#include <vector>

// Specs whose files are deleted together by Clear.
class GFIL_TempFileList {
public:
    GFIL_TempFileList() = default;
    GFIL_TempFileList(const GFIL_TempFileList&) = default;
    GFIL_TempFileList& operator=(const GFIL_TempFileList&) = default;
    // Moving empties the source.
    GFIL_TempFileList(GFIL_TempFileList&& other) noexcept;
    GFIL_TempFileList& operator=(GFIL_TempFileList&& other) noexcept;

    // Adds only a set spec with a path.
    void Add(const GFIL_FileSpec& spec);
    // Deletes the file of every entry that exists, then releases all entries.
    void Clear();

    std::size_t GetCount() const noexcept { return m_specs.size(); }
    const GFIL_FileSpec& operator[](std::size_t i) const { return m_specs[i]; }

private:
    std::vector<GFIL_FileSpec> m_specs;
};

#endif
