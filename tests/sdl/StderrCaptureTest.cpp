#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/StderrCapture.h"

// What a library writes while the capture stands is the caller's to take; what is not taken is
// passed on, so no line of another's is lost.
TEST(StderrCapture, WhatIsNotTakenIsPassedOn)
{
    testing::internal::CaptureStderr();
    {
        StderrCapture capture;
        (void)!::write(STDERR_FILENO, "Xlib's own line\n", 16);
        EXPECT_EQ(capture.Take(), "Xlib's own line\n");
        std::fputs("after the capture\n", stderr);
    }
    {
        StderrCapture capture;
        std::fputs("passed on\n", stderr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the capture\npassed on\n");
}
