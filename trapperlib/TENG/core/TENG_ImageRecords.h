#pragma once
// TENG_ImageRecords: the image data of the page's image objects, one record
// per image with a counted handle on its data and the image's transform. The
// raster input fills it; the engine context owns it and releases every
// handle when it is set up again or destroyed.

#include <cstdint>
#include <memory>
#include <vector>

struct TENG_ImageRecord {
    std::shared_ptr<const void> image;
    double matrix[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
};

struct TENG_ImageRecords {
    int32_t count = 0;
    int32_t usedCount = 0;
    std::vector<TENG_ImageRecord> records;
    int32_t capacity = 0;
    int32_t limits[2] = {0, 0};
    int32_t flag = 0;

    // Releases every record, then capacity and both limits `images`, flag 1.
    void Init(int32_t images)
    {
        records.clear();
        records.shrink_to_fit();
        records.reserve(images > 0 ? static_cast<std::size_t>(images) : 0u);
        count = usedCount = 0;
        capacity = images;
        limits[0] = limits[1] = images;
        flag = 1;
    }
};
