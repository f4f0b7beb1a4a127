// CImageList owns its list; FromHandle gives the owner back, or a temporary wrapper.
#include "afx/FrameworkState.h"
#include "afx/afx.h"

#include <gtest/gtest.h>

namespace {

TEST(CImageListTest, TheObjectOwnsItsList) {
    HIMAGELIST handle = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, ILC_MASK, 10, 10));
        handle = list;
        EXPECT_EQ(CImageList::FromHandle(handle), &list);
        EXPECT_EQ(list.GetImageCount(), 0);
        EXPECT_FALSE(list.Create(16, 16, ILC_MASK, 0, 4)); // already holds one
    }
    EXPECT_EQ(ImageList_GetImageCount(handle), 0);
    EXPECT_FALSE(ImageList_Destroy(handle)); // gone with its object

    HIMAGELIST loose = ImageList_Create(16, 16, 0, 0, 4);
    CImageList* temporary = CImageList::FromHandle(loose);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetSafeHandle(), loose);
    afx::CurrentThreadState().DeleteTempMaps();
    EXPECT_TRUE(ImageList_Destroy(loose)); // a temporary wrapper leaves the list alone
}

} // namespace
