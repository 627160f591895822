// The registry handle object over the in-memory root, and the texts of the desktop files
// that the desktop backend writes.
#include "platform/shell/Registry.h"
#include "ByteStrings.h"
#include "platform/Errors.h"
#include "platform/shell/DesktopFiles.h"
#include "platform/shell/MemoryRegistryRoot.h"

#include <gtest/gtest.h>

namespace {
// Runs the action and hands back the message of the ERegistryException it throws, so a whole
// failure can be compared as one string. Any other exception type passes through and fails the
// test.
template <typename Action> std::string RegistryError(Action action) {
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.what();
    }
    // Stands in for a message when nothing was thrown, so a missing exception shows up as a plain
    // text mismatch.
    return "no error";
}

TEST(Registry, CreateLeavesTheCurrentKeyAndNamesAreRelativeToIt) {
    MemoryRegistryRoot root;
    TRegistry registry(root);
    registry.CreateKey("top");
    // CreateKey made "top" but did not open it, so there is still no current path; only OpenKey
    // sets one.
    EXPECT_FALSE(registry.CurrentPath());
    ASSERT_TRUE(registry.OpenKey("top", false));
    registry.CreateKey("below");
    // The leading backslash makes the name start at the root although "top" is open, so the key
    // list below holds "absolute\path" and not "top\absolute\path".
    registry.CreateKey("\\absolute\\path");
    EXPECT_EQ(AsString(*registry.CurrentPath()), "top");
    ASSERT_TRUE(registry.OpenKey("below", true));
    EXPECT_EQ(AsString(*registry.CurrentPath()), "top\\below");
    // With "top\below" open, "top" without its backslash would mean "top\below\top", which does
    // not exist and which false forbids creating.
    ASSERT_TRUE(registry.OpenKey("\\top", false));
    EXPECT_EQ(AsString(*registry.CurrentPath()), "top");
    // The empty name is a value of the key itself, stored under "" in the current key.
    registry.WriteString("", "value");
    EXPECT_EQ(AsStrings(root.Keys()),
              (std::vector<std::string>{"absolute", "absolute\\path", "top", "top\\below"}));
    EXPECT_EQ(AsString(root.Value("top", "").value()), "value");
}

TEST(Registry, OpenCreatesEveryMissingKeyAbove) {
    MemoryRegistryRoot root;
    TRegistry registry(root);
    ASSERT_TRUE(registry.OpenKey("a\\b\\c", true));
    EXPECT_EQ(AsStrings(root.Keys()), (std::vector<std::string>{"a", "a\\b", "a\\b\\c"}));
}

TEST(Registry, FailedOpenReportsNothingAndKeepsTheCurrentKey) {
    MemoryRegistryRoot root;
    TRegistry registry(root);
    EXPECT_FALSE(registry.OpenKey("missing", false));
    EXPECT_FALSE(registry.CurrentPath());
    ASSERT_TRUE(registry.OpenKey("a", true));
    EXPECT_FALSE(registry.OpenKey("missing", false));
    // The write landing in "a" shows that the failed open before it left "a" current.
    registry.WriteString("name", "kept");
    EXPECT_EQ(AsString(root.Value("a", "name").value()), "kept");
    // Checked both at the root and below "a", since the first failed open ran with no current key
    // and the second relative to "a".
    EXPECT_FALSE(root.KeyExists("missing"));
    EXPECT_FALSE(root.KeyExists("a\\missing"));
}

TEST(Registry, ErrorTexts) {
    MemoryRegistryRoot root;
    TRegistry registry(root);
    // No key has been opened yet, so there is nowhere to write; the empty name appears as '' in
    // the text.
    EXPECT_EQ(RegistryError([&] { registry.WriteString("", "x"); }), "Failed to set data for ''");
    ASSERT_TRUE(registry.OpenKey("a", true));
    // Closing returns the handle to having no current key, so the next write fails as the first
    // did.
    registry.CloseKey();
    EXPECT_EQ(RegistryError([&] { registry.WriteString("Name", "x"); }),
              "Failed to set data for 'Name'");

    // From here the root refuses changes. CreateKey throws even for "a", which exists, while
    // OpenKey reports a refused creation by returning false and can still open an existing key.
    root.SetWritable(false);
    EXPECT_EQ(RegistryError([&] { registry.CreateKey(".ypl"); }), "Failed to create key .ypl");
    EXPECT_EQ(RegistryError([&] { registry.CreateKey("a"); }), "Failed to create key a");
    EXPECT_FALSE(registry.OpenKey("b", true));
    EXPECT_TRUE(registry.OpenKey("a", false));
    // "a" is open now, so this failure comes from the refusing root and not from a missing current
    // key.
    EXPECT_EQ(RegistryError([&] { registry.WriteString("", "x"); }), "Failed to set data for ''");
    EXPECT_EQ(root.ValueCount("a"), 0u);
}

TEST(Registry, DesktopExecArgumentQuotesOnlyWhereNeeded) {
    // Two layers of escaping add up inside quotes: a backslash is doubled for the quoting and each
    // of those again for the file's string value, giving four, while a double quote, $ or
    // backquote gets two backslashes before it. A percent sign is doubled with or without quotes
    // and does not call for quotes by itself.
    const struct {
        QByteArray arg;
        std::string exec;
    } cases[] = {
        {"/usr/bin/yarvikmp", "/usr/bin/yarvikmp"},
        {"/opt/My Player/yarvikmp", "\"/opt/My Player/yarvikmp\""},
        {"/opt/a \"b\" $c/`x`", "\"/opt/a \\\\\"b\\\\\" \\\\$c/\\\\`x\\\\`\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/100%/p", "/opt/100%%/p"},
        {"/opt/100% x/p", "\"/opt/100%% x/p\""},
        {"/opt/new\nline", "\"/opt/new\\nline\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsString(DesktopExecArgument(c.arg)), c.exec) << AsString(c.arg);
}

TEST(Registry, ShellQuoteAndAccessMarks) {
    // A single quote cannot stand inside a single-quoted shell word, so the word is closed, an
    // escaped quote added and the word reopened: it's becomes 'it'\''s'.
    EXPECT_EQ(AsString(ShellQuote("/opt/My Player/it's")), "'/opt/My Player/it'\\''s'");
    EXPECT_EQ(AsString(WithoutAccessMark("&Play file in YarvikMP")), "Play file in YarvikMP");
    // A doubled & yields one real &, while a single one is dropped, even at the very end.
    EXPECT_EQ(AsString(WithoutAccessMark("Rock && &Roll&")), "Rock & Roll");
    EXPECT_EQ(AsString(CommandExecutable("/opt/My Player/yarvikmp,\"%1\"")),
              "/opt/My Player/yarvikmp");
    // A comma within the path must survive; the cut falls at the one before the quoted argument.
    EXPECT_EQ(AsString(CommandExecutable("/a,b/yarvikmp,\"%1\"")), "/a,b/yarvikmp");
}

TEST(Registry, DefaultApplicationMergesIntoMimeApps) {
    const QByteArray type = "application/x-yarvikmp-playlist";
    const QByteArray ours = "application/x-yarvikmp-playlist=yarvikmp.desktop";
    // Everything but the line for the type must survive byte for byte, CRs included, though a new
    // line ends in a plain line feed. The first match in the group is replaced where it stands,
    // even with spaces around its equals sign, and later ones are dropped.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"empty", "", "[Default Applications]\n" + ours + "\n"},
        {"no group", "[Added Associations]\ntext/plain=ed.desktop;\n",
         "[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\n" + ours + "\n"},
        {"appended after the group's last key",
         "[Default Applications]\ntext/plain=ed.desktop\n\n[Added Associations]\nx/y=z;\n",
         "[Default Applications]\ntext/plain=ed.desktop\n" + ours +
             "\n\n[Added Associations]\nx/y=z;\n"},
        {"replaced, later duplicate dropped",
         "# mine\n[Default Applications]\n" + type + " = other.desktop\na/b=c\n" + type +
             "=third.desktop\n",
         "# mine\n[Default Applications]\n" + ours + "\na/b=c\n"},
        {"no final line end, CR kept", "[Default Applications]\r\ntext/plain=ed.desktop",
         "[Default Applications]\r\ntext/plain=ed.desktop\n" + ours + "\n"},
        {"already there", "[Default Applications]\n" + ours + "\n",
         "[Default Applications]\n" + ours + "\n"},
        {"same key in another group untouched",
         "[Added Associations]\n" + type + "=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\n" + type + "=other.desktop;\n[Default Applications]\n" + ours +
             "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsString(WithDefaultApplication(c.before, type, "yarvikmp.desktop")),
                  AsString(c.after))
            << c.name;
}
} // namespace
