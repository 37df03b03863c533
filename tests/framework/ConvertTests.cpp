#include <gtest/gtest.h>
#include "framework/Convert.h"
TEST(Convert, Placeholder) { EXPECT_EQ(fw::NumberToText(0.1), "0.1"); }
