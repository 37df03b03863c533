#include <gtest/gtest.h>
#include "framework/Pictures.h"
TEST(PictureCatalogue, HasAllPictures) { EXPECT_EQ(fw::PictureList().size(), 43u); }
