// The reason line on stderr: its form, the case of its reason, and the bytes of its path and
// reason, whose control characters are escaped so that a crafted name can neither break the
// line nor send the terminal an escape sequence.
#include "platform/ReportReason.h"
#include "platform/TerminalText.h"

#include <gtest/gtest.h>
#include <string>

TEST(ReportReason, OneLineWithActionPathAndReason) {
    // The reason's first letter is lowered to continue the sentence, as in "Permission denied",
    // but "GStreamer" and a lone "X" keep theirs. One closing full stop and a final line end are
    // taken off, while a line end inside the reason is escaped. Quotes and the byte 0xff in a path
    // pass unchanged.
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
         std::string("yarvikmp: cannot play \"/x/\xff\\x01 \"q\".mp3\": X\n")},
        {"cannot play", "/x/\x1b]0;owned\a\x1b[2J.mp3",
         "Could not open /x/\x1b]0;owned\a\x1b[2J.mp3\nfor reading",
         "yarvikmp: cannot play \"/x/\\x1b]0;owned\\x07\\x1b[2J.mp3\": could not open "
         "/x/\\x1b]0;owned\\x07\\x1b[2J.mp3\\nfor reading\n"},
    };
    for (const Case& c : cases) {
        // Each case needs its own capture, started before the call; reading the captured text ends
        // it.
        testing::internal::CaptureStderr();
        ReportReason(c.action, c.path, c.reason);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(TerminalText, EscapesEveryControlCharacterAndNothingElse) {
    // Bytes are judged in their UTF-8 context. 0x82 is kept inside the whole sequence e2 82 ac,
    // but escaped when the sequence is cut after it, because alone it falls in the C1 range 0x80
    // to 0x9f; the leading e2 stays raw. Some literals are split before "2J" because a hex escape
    // would otherwise take the 2 as one more digit, and the text starting with a zero byte needs
    // its length given.
    const struct {
        const char* what;
        std::string text;
        std::string escaped;
    } cases[] = {
        {"line ends and a tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"C0 controls, DEL", std::string("\x00\x1b\x1f\x7f", 4), "\\x00\\x1b\\x1f\\x7f"},
        {"a C1 control as UTF-8 (CSI)",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b"
         "2J"},
        {"a lone C1 byte",
         "\x9b"
         "2J",
         "\\x9b"
         "2J"},
        {"a cut UTF-8 sequence", "\xe2\x82", "\xe2\\x82"},
        {"UTF-8 letters and signs", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5",
         "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},
        {"Latin-1 letters, not UTF-8", "\xe9t\xe9 \xff", "\xe9t\xe9 \xff"},
        {"quotes and backslashes", "C:\\M\\\"x\"", "C:\\M\\\"x\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControls(c.text), c.escaped) << c.what;
}

// The form with one argument adds only the program prefix and the final line end: the capital N
// and the closing full stop stay, unlike in a reason that follows a path.
TEST(ReportReason, AComplaintAboutNoFileIsWrittenAsGivenButForItsControls) {
    testing::internal::CaptureStderr();
    ReportReason("No X display \":0\x1b]2;x\n\" answered.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "yarvikmp: No X display \":0\\x1b]2;x\\n\" answered.\n");
}
