// The reason line on stderr: its form, the case of its reason, and the bytes of its path.
#include "platform/ReportReason.h"

#include <gtest/gtest.h>
#include <string>

TEST(ReportReason, OneLineWithActionPathAndReason) {
    struct Case {
        const char* action;
        std::string path;
        const char* reason;
        std::string line;
    };
    const Case cases[] = {
        {"cannot play", "/x/song.mp3", "it is a folder, not a file",
         "yarvikmp: cannot play \"/x/song.mp3\": it is a folder, not a file\n"},
        {"cannot load playlist", "/x/mix.ypl", "Permission denied",
         "yarvikmp: cannot load playlist \"/x/mix.ypl\": permission denied\n"},
        {"cannot play", "/x/a.wma", "GStreamer lacks the plug-in: WMA decoder.",
         "yarvikmp: cannot play \"/x/a.wma\": GStreamer lacks the plug-in: WMA decoder\n"},
        {"cannot play", "/x/b.avi", "Your installation is missing a plug-in.\n",
         "yarvikmp: cannot play \"/x/b.avi\": your installation is missing a plug-in\n"},
        {"cannot play", std::string("/x/\xff\x01 \"q\".mp3"), "X",
         std::string("yarvikmp: cannot play \"/x/\xff\x01 \"q\".mp3\": X\n")},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        ReportReason(c.action, c.path, c.reason);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}
