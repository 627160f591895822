// --help, -h and --version answer on the terminal only as the last argument and only while no
// file of that name exists in the current folder; every other argument starts the player.
#include "app/UsageText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

enum class Answer { Start, Usage, Version };

// Folds the optional text of TerminalAnswer into one of three results. The set files acts as the
// current folder: the callback reports a name as present only on an exact match.
Answer Classify(const std::vector<QByteArray>& args, const std::set<QByteArray>& files = {}) {
    const auto text = TerminalAnswer(args, "/opt/yarvik/", "/home/u/.local/share",
                                     [&](const QByteArray& name) { return files.count(name) > 0; });
    // An empty optional is the case in which the player starts.
    if (!text)
        return Answer::Start;
    // Any other text counts as Version here, whatever it says; its exact form is checked by the
    // last test below.
    return text->startsWith("Usage:") ? Answer::Usage : Answer::Version;
}

TEST(TerminalAnswer, OnlyAnExactLastArgumentWithoutSuchAFileAnswers) {
    // A file blocks only the argument of its own name: with a file "--help" present, --version
    // still answers. "x,--help" is one argument, so its ending does not count.
    const struct {
        std::vector<QByteArray> args;
        std::set<QByteArray> files;
        Answer expected;
    } Cases[] = {
        {{}, {}, Answer::Start},
        {{"--help"}, {}, Answer::Usage},
        {{"-h"}, {}, Answer::Usage},
        {{"--version"}, {}, Answer::Version},
        {{"song.mp3", "--help"}, {}, Answer::Usage},
        {{"--help", "song.mp3"}, {}, Answer::Start},
        {{"--version", "--help"}, {}, Answer::Usage},
        {{"--help"}, {"--help"}, Answer::Start},
        {{"-h"}, {"-h"}, Answer::Start},
        {{"--version"}, {"--version"}, Answer::Start},
        {{"--version"}, {"--help"}, Answer::Version},
        {{"--HELP"}, {}, Answer::Start},
        {{"-help"}, {}, Answer::Start},
        {{"--help "}, {}, Answer::Start},
        {{"x,--help"}, {}, Answer::Start},
        {{"-v"}, {}, Answer::Start},
        {{""}, {}, Answer::Start},
    };
    for (const auto& c : Cases) {
        std::string shown;
        // The brackets make blanks and empty arguments visible when a case fails: "--help " shows
        // as [--help ] and an empty argument as [].
        for (const auto& a : c.args)
            shown.append("[").append(a.toStdString()).append("]");
        EXPECT_EQ(Classify(c.args, c.files), c.expected) << shown;
    }
}

TEST(TerminalAnswer, UsageNamesTheFormTheKeysAndThePlaylistsPlaces) {
    // The program's folder is passed with its closing slash and appears unchanged, while the data
    // folder is passed without one and appears with "/yarvikmp/" after it.
    const QByteArray text = *TerminalAnswer({"--help"}, "/home/u/yarvik/", "/home/u/.local/share",
                                            [](auto&) { return false; });
    for (const char* part : {"yarvikmp [FILE]", "X  Play", "B  Next", "Keypad +", "Delete",
                             "PlayList.ypl is kept beside the program, in /home/u/yarvik/",
                             "no system folder", "/home/u/.local/share/yarvikmp/"})
        EXPECT_TRUE(text.contains(part)) << part;
    EXPECT_TRUE(text.endsWith('\n'));
}

TEST(TerminalAnswer, VersionIsOneLineWithTheProjectsVersion) {
    const QByteArray text = *TerminalAnswer({"--version"}, "", "", [](auto&) { return false; });
    // The line end is part of the pattern, so a version text without it does not match.
    EXPECT_TRUE(QRegularExpression("^yarvikmp \\d+\\.\\d+\\.\\d+\n$").match(text).hasMatch())
        << text.toStdString();
}

} // namespace
