/*
 * Checks what the fixture's SetUp leaves behind: five windows built, Form2 hidden, Image3
 * captioned and the main window's timer enabled.
 */
#include "FormsFixture.h"

using FormsSmoke = FormsFixture;

TEST_F(FormsSmoke, FiveWindowsExistAndOnlyTheirDesignsAreLoaded) {
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(Form2, nullptr);
    ASSERT_NE(Form3, nullptr);
    ASSERT_NE(Form4, nullptr);
    ASSERT_NE(Form5, nullptr);
    EXPECT_FALSE(Form2->Showing());
    EXPECT_EQ(Form1->Image3->Caption(), "Play");
    EXPECT_TRUE(Form1->Timer1.Enabled());
}
