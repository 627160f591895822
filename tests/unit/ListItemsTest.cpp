// The rows of a list box keep the list rules whether a row is held as a string or, as the
// leading rows of a numbers list are, as its own number made from its index, and whether its
// bytes are its own or another list's.
#include "ByteStrings.h"
#include "platform/files/PlaylistBytes.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Lists {
    TForm form{"test", TBorderStyle::bsNone};
    TListBox* list = new TListBox(&form);
    std::vector<std::string> Rows() const { return AsStrings(list->Items); }
};

} // namespace

TEST(ListItems, NumberedRowsFollowTheSameRulesAsStrings) {
    Lists l;
    TListItems& items = l.list->Items;
    items.SetNumbers(5);
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    items.Delete(1); // the rows below keep their texts (rule 4)
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "3", "4", "5"}));
    items.Set(0, "x");
    items.Add("6");
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"x", "3", "4", "5", "6"}));
    EXPECT_EQ(items.Get(0), "x");
    EXPECT_EQ(items.Get(5), "") << "no such row";
    items.SetNumbers(3); // rows from 3 on are kept
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "5", "6"}));
    items.SetNumbers(7); // one past the end appends, as writing each row in turn would
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    items.Set(2, "3"); // its own number: nothing changes
    items.Set(7, "8");
    items.Add("10");
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "10"}));
    items.Delete(8);
    items.Delete(0);
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    items.Add("1");
    items.Add("01");
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"1", "01"})) << "only plain decimals";
}

TEST(ListItems, SelectionRulesHoldOnNumberedRows) {
    Lists l;
    TListItems& items = l.list->Items;
    items.SetNumbers(10);
    l.list->SetItemIndex(6);
    items.Delete(2);
    EXPECT_EQ(l.list->ItemIndex(), 5);
    items.Delete(5);
    EXPECT_EQ(l.list->ItemIndex(), -1);
    l.list->SetItemIndex(3);
    items.SetNumbers(8);
    EXPECT_EQ(l.list->ItemIndex(), 3) << "writing rows leaves the index";
}

namespace {

// The text after the last '/', as a view into the path.
QByteArrayView AfterSlash(QByteArrayView path) {
    return path.sliced(path.lastIndexOf('/') + 1);
}

// A file's bytes and its lines as views into them, as the whole-file reader gives them.
struct FileLines {
    QByteArray bytes;
    std::vector<QByteArrayView> lines;
    explicit FileLines(const std::vector<QByteArray>& rows) {
        for (const QByteArray& row : rows)
            bytes += row + "\r\n";
        qsizetype at = 0;
        for (const QByteArray& row : rows) {
            lines.emplace_back(bytes.constData() + at, row.size());
            at += row.size() + 2;
        }
    }
};

const std::vector<QByteArray> kPaths = {"/m/a.mp3", "", "/m/\xff\xfe.wav", "/x/y/b c.mid"};
const std::vector<std::string> kNames = {"a.mp3", "", "\xff\xfe.wav", "b c.mid"};

} // namespace

// A names list that points into the paths' bytes keeps them while the paths let them go, and
// every later change writes through the same rules as rows of its own.
TEST(ListItems, RowsThatPointIntoAnotherListsBytesOutliveThatList) {
    Lists paths;
    Lists names;
    FileLines file(kPaths);
    paths.list->Items.SetViews(file.bytes, file.lines);
    file = FileLines({}); // only the lists hold the bytes now
    names.list->Items.SetParts(paths.list->Items, AfterSlash);
    EXPECT_EQ(names.Rows(), kNames);
    paths.list->Items.Clear();
    EXPECT_EQ(names.Rows(), kNames);

    TListItems& items = names.list->Items;
    items.Set(0, items.View(3)); // a view into bytes the list holds
    items.Set(3, "own");
    items.Delete(1);
    items.SetParts(items, AfterSlash); // its own rows as the source: nothing to cut
    EXPECT_EQ(names.Rows(), (std::vector<std::string>{"b c.mid", "\xff\xfe.wav", "own"}));
}

// Rows written over and over leave bytes that no row points into; once those outweigh the
// rows' own, the rows move to bytes of their own and the old ones go, texts unchanged.
TEST(ListItems, RewrittenRowsGiveBackTheirOldBytesAndKeepTheirTexts) {
    Lists paths;
    Lists names;
    FileLines file(kPaths);
    paths.list->Items.SetViews(file.bytes, file.lines);
    names.list->Items.SetParts(paths.list->Items, AfterSlash);
    TListItems& items = paths.list->Items;
    for (int round = 0; round < 48; ++round) // 3 MiB of rewrites on a list of a few bytes
        items.Set(1, QByteArray(64 * 1024, static_cast<char>('a' + round % 26)));
    items.Set(1, "/m/last.ogg");
    EXPECT_EQ(paths.Rows(), (std::vector<std::string>{"/m/a.mp3", "/m/last.ogg", "/m/\xff\xfe.wav",
                                                      "/x/y/b c.mid"}));
    EXPECT_EQ(names.Rows(), kNames) << "the names keep the bytes they point into";
}

// SetViews on a list with rows writes its first rows as Set would and keeps the others.
TEST(ListItems, ViewsWrittenOverExistingRowsKeepTheRowsBeyondThem) {
    Lists l;
    TListItems& items = l.list->Items;
    items.SetNumbers(3);
    items.Add("/kept/d.mp3");
    items.Add("/kept/e.mp3");
    const FileLines file({"/f/1", "2"});
    items.SetViews(file.bytes, file.lines);
    EXPECT_EQ(l.Rows(), (std::vector<std::string>{"/f/1", "2", "3", "/kept/d.mp3", "/kept/e.mp3"}));
}

// A row that reads its own number is made when it is read; writing a file from a list reads
// the rows one after another, so each number must be whole when its turn comes.
TEST(ListItems, NumberedRowsAreWrittenOutOneByOne) {
    Lists l;
    TListItems& items = l.list->Items;
    items.SetNumbers(12);
    items.Add("x");
    const QByteArray written = PlaylistBytes(
        items.Count(), [&items](qsizetype row) { return items.View(static_cast<int>(row)); });
    EXPECT_EQ(AsString(written),
              "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\nx\r\n");
}

// The rows joined in place are the file's own bytes exactly while the rows still stand in them
// one after another, CR LF between; after any change that breaks that, none.
TEST(ListItems, RowsJoinInPlaceOnlyWhileTheyStandSoInTheirBytes) {
    const struct {
        const char* what;
        std::function<void(TListItems&)> change;
        bool inPlace;
    } cases[] = {
        {"as read", [](TListItems&) {}, true},
        {"first row deleted", [](TListItems& items) { items.Delete(0); }, true},
        {"middle row deleted", [](TListItems& items) { items.Delete(2); }, false},
        {"row rewritten", [](TListItems& items) { items.Set(1, "/other.mp3"); }, false},
        {"row appended", [](TListItems& items) { items.Add("/new.mp3"); }, false},
        {"cleared", [](TListItems& items) { items.Clear(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lists l;
        TListItems& items = l.list->Items;
        const FileLines file(kPaths);
        items.SetViews(file.bytes, file.lines);
        c.change(items);
        const QByteArrayView joined = items.JoinedInPlace("\r\n");
        EXPECT_EQ(!joined.isEmpty(), c.inPlace);
        if (c.inPlace) {
            EXPECT_EQ(AsString(joined.toByteArray()),
                      AsString(PlaylistBytes(items.Count(), [&items](qsizetype row) {
                          return items.View(static_cast<int>(row));
                      })));
        }
    }
    Lists l;
    FileLines file(kPaths);
    file.bytes.chop(2); // the same bytes, the last row's CR LF left out
    l.list->Items.SetViews(file.bytes, file.lines);
    EXPECT_TRUE(l.list->Items.JoinedInPlace("\r\n").isEmpty()) << "no CR LF after the last row";
}
