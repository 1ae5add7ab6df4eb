// Off-screen images over DIB sections and the copy-on-write page-drawing
// parameter record.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PRND/PRND_Exception.h"
#include "PRND/PRND_Image.h"
#include "PRND/PRND_PDDrawParams.h"

namespace {

// The image's bytes row by row, rowBytes each.
std::vector<std::uint8_t> Bytes(PRND_Image& image)
{
    const std::uint8_t* bits = image.GetBits();
    return std::vector<std::uint8_t>(bits, bits + image.GetByteSize());
}

TEST(PRND_ImageTest, OnePixel)
{
    PRND_Image image;
    EXPECT_EQ(image.GetBitmap(), nullptr);
    EXPECT_EQ(image.GetBitsPerPixel(), 32);
    image.Resize(1, 1);
    ASSERT_NE(image.GetBitmap(), nullptr);
    EXPECT_EQ(image.GetByteSize(), 4u);
    EXPECT_EQ(image.GetRowBytes(), 4u);
    EXPECT_EQ(Bytes(image), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));  // made white
}

TEST(PRND_ImageTest, SmallerSizeKeepsTheBitmapAndClearsOnlyVisiblePixels)
{
    PRND_Image image;
    image.Resize(4, 3);
    const HBITMAP bitmap = image.GetBitmap();
    std::memset(image.GetBits(), 0, image.GetByteSize());
    image.Resize(2, 2);
    EXPECT_EQ(image.GetBitmap(), bitmap);
    EXPECT_EQ(image.GetWidth(), 2u);
    EXPECT_EQ(image.GetAllocWidth(), 4u);
    EXPECT_EQ(image.GetAllocHeight(), 3u);
    image.ClearToWhite();
    const std::vector<std::uint8_t> bytes = Bytes(image);
    ASSERT_EQ(bytes.size(), 48u);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t row = i / 16, column = (i % 16) / 4;
        EXPECT_EQ(bytes[i], row < 2 && column < 2 ? 0xFF : 0x00) << i;
    }

    // The same size again with force makes a new bitmap, white all over.
    image.Resize(4, 3);
    std::memset(image.GetBits(), 0, image.GetByteSize());
    image.Resize(4, 3, true);
    EXPECT_EQ(Bytes(image), std::vector<std::uint8_t>(48, 0xFF));
    // A larger size needs a new bitmap.
    image.Resize(5, 3);
    EXPECT_EQ(image.GetAllocWidth(), 5u);
    EXPECT_EQ(image.GetByteSize(), 60u);
}

TEST(PRND_ImageTest, FailedBitmapKeepsTheRequestedSize)
{
    PRND_Image image;
    try {
        image.Resize(0, 5);
        FAIL() << "no exception";
    } catch (const PRND_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1603001);
        EXPECT_EQ(e.GetNarrowMessage(), "Failed to create image bitmap on windows");
    }
    EXPECT_EQ(image.GetBitmap(), nullptr);
    EXPECT_EQ(image.GetHeight(), 5u);
    EXPECT_EQ(image.GetAllocHeight(), 5u);
    EXPECT_EQ(image.GetRowBytes(), 0u);
}

TEST(PRND_ImageTest, CopiesShareTheImage)
{
    PRND_Image image;
    image.Resize(2, 2);
    image.LockBits();
    {
        PRND_Image locked(image);
        PRND_Image unlocked(image, false);
        EXPECT_TRUE(locked.AreBitsLocked());
        EXPECT_FALSE(unlocked.AreBitsLocked());
        EXPECT_EQ(image.GetUseCount(), 3u);
        unlocked.Resize(3, 3);
    }
    EXPECT_EQ(image.GetUseCount(), 1u);
    EXPECT_EQ(image.GetWidth(), 3u);
    image.UnlockBits();
    EXPECT_FALSE(image.AreBitsLocked());
}

TEST(PRND_DrawParamsTest, FixedConversions)
{
    const struct {
        double value;
        PDFL_Fixed fixed;
    } rows[] = {
        {1.0, 65536}, {0.25, 16384},
        // Nearest value, below zero too; halves round up.
        {-2.0, -131072}, {-1.5, -98304}, {-1.0, -65536}, {-1.0 / 65536, -1},
        {-1.0 / 131072, 0}, {-3.0 / 131072, -1},
        {1.0 / 131072, 1}, {1e10, INT32_MAX}, {-1e10, INT32_MIN},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PDFL_FloatToFixed(row.value), row.fixed) << row.value;
    EXPECT_EQ(PDFL_FixedToFloat(98304), 1.5f);
    EXPECT_EQ(PDFL_FixedToFloat(-65536), -1.0f);
}

struct CountingCancel : PRND_DrawCancel {
    int asked = 0;
    bool answer = false;
    bool IsDrawCancelled() override
    {
        ++asked;
        return answer;
    }
};

TEST(PRND_DrawParamsTest, CopyOnWriteAndEquality)
{
    PRND_PDDrawParams first;
    EXPECT_EQ(first.GetRecord().size, sizeof(PRND_DrawParamsRecord));
    PRND_PDDrawParams second = first;
    EXPECT_EQ(first.GetUseCount(), 2u);
    EXPECT_EQ(first, second);
    second.SetFlags(256);
    EXPECT_EQ(first.GetRecord().flags, 0u);
    EXPECT_EQ(second.GetRecord().flags, 256u);
    EXPECT_EQ(first.GetUseCount(), 1u);
    EXPECT_NE(first, second);

    second.SetMatrix(GRPH_Matrix(1, 0, 0, -1, 0.5, 792));
    const PDFL_Fixed expected[6] = {65536, 0, 0, -65536, 32768, 792 * 65536};
    EXPECT_TRUE(std::equal(expected, expected + 6, second.GetRecord().matrix));
    second.SetUpdateRect(GRPH_Rect(0, 10, 20, 30));
    const PDFL_Fixed rect[4] = {0, 30 * 65536, 20 * 65536, 10 * 65536};  // left, top, right, bottom
    EXPECT_TRUE(std::equal(rect, rect + 4, second.GetRecord().updateRect));
    EXPECT_EQ(second.GetUpdateRect().y1, 30.0);

    // The trailing word and the size take part in equality.
    PRND_DrawParamsRecord record;
    record.reserved = 7;
    EXPECT_NE(PRND_PDDrawParams(record), PRND_PDDrawParams());
    record.reserved = 0;
    record.size = 1;
    EXPECT_EQ(PRND_PDDrawParams(record), PRND_PDDrawParams());  // the size is set anew
}

TEST(PRND_DrawParamsTest, CancelProcedureAsksTheObject)
{
    CountingCancel cancel;
    PRND_PDDrawParams params;
    params.SetCancel(&cancel);
    const PRND_DrawParamsRecord& record = params.GetRecord();
    ASSERT_NE(record.cancelProc, nullptr);
    EXPECT_EQ(record.cancelData, &cancel);
    EXPECT_FALSE(record.cancelProc(record.cancelData));
    cancel.answer = true;
    EXPECT_TRUE(record.cancelProc(record.cancelData));
    EXPECT_EQ(cancel.asked, 2);
    EXPECT_FALSE(record.cancelProc(nullptr));

    params.SetCancel(nullptr);
    EXPECT_EQ(params.GetRecord().cancelProc, nullptr);
    EXPECT_EQ(params.GetRecord().cancelData, nullptr);
}

}  // namespace
