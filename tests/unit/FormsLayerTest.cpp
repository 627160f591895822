// The window layer's mouse, key and window-state rules that the handlers rely on.
#include "ScratchFolder.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/VirtualKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The common stage of the mouse and key tests: a shown window with a three-row list whose handlers
// append to events, so a test compares one ordered log. The handlers capture this, so the struct
// must stay where it was built.
struct ListWindow {
    TForm form{"test", TBorderStyle::bsNone};
    TListBox* list = new TListBox(&form);
    TPopupMenu menu;
    std::vector<std::string> events;

    ListWindow() {
        form.resize(200, 200);
        list->SetBounds(0, 0, 100, 100);
        for (const char* row : {"a", "b", "c"})
            list->Items.Add(row);
        list->SetPopupMenu(&menu);
        menu.Add("item");
        list->OnClick = [this] { events.push_back("click " + std::to_string(list->ItemIndex())); };
        list->OnMouseDown = [this](TMouseButton b, int, int) {
            events.push_back("down " + std::to_string(static_cast<int>(b)));
        };
        list->OnMouseUp = [this](TMouseButton b, int, int) {
            // The suffix is read while the handler runs, so the log itself tells whether the menu
            // was already open at the release.
            events.push_back("up " + std::to_string(static_cast<int>(b)) +
                             (menu.Shown() ? " menu" : " no menu"));
        };
        form.show();
    }
    ~ListWindow() {
        // A popup left open would still be taking mouse and key input when the window goes.
        if (menu.Shown())
            menu.Shown()->close();
    }
};

} // namespace

TEST(FormsLayer, TheRightButtonsReleaseReachesItsHandlerBeforeThePopupMenuOpens) {
    ListWindow w;
    QTest::mousePress(w.list, Qt::RightButton, {}, QPoint(5, 15));
    EXPECT_EQ(w.menu.Shown(), nullptr) << "no menu at the press";
    QTest::mouseRelease(w.list, Qt::RightButton, {}, QPoint(5, 15));
    ASSERT_NE(w.menu.Shown(), nullptr);
    EXPECT_TRUE(w.menu.Shown()->isVisible());
    // Button 1 is the right one here; "no menu" shows that the handler ran first, though the menu
    // is visible once the release returns.
    EXPECT_EQ(w.events, (std::vector<std::string>{"down 1", "up 1 no menu"}));
    EXPECT_EQ(w.list->ItemIndex(), -1) << "a right press selects nothing";
}

TEST(FormsLayer, ButtonsBeyondLeftRightAndMiddleReachNoHandler) {
    ListWindow w;
    QTest::mousePress(w.list, Qt::BackButton, {}, QPoint(5, 15));
    QTest::mouseRelease(w.list, Qt::BackButton, {}, QPoint(5, 15));
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(w.list->ItemIndex(), -1);
}

TEST(FormsLayer, LeftAndRightArrowsMoveAListsSelectionAsUpAndDownDo) {
    ListWindow w;
    w.list->setFocus();
    // The list starts with no selection (-1), so the first Right lands on row 0.
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Down, 2},
                 {Qt::Key_Left, 1},  {Qt::Key_Up, 0},    {Qt::Key_Left, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(w.list, step.key);
        EXPECT_EQ(w.list->ItemIndex(), step.row) << step.key;
    }
    // Six keys give five clicks: the final Left finds row 0 selected already, moves nothing and
    // logs nothing.
    EXPECT_EQ(w.events,
              (std::vector<std::string>{"click 0", "click 1", "click 2", "click 1", "click 0"}));
}

TEST(FormsLayer, ALatinLetterIsItsOwnCodeWhateverKeyTypesIt) {
    // The key that types Z on a German layout sits where a US layout has Y (keycode 29).
    const QKeyEvent german(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, 29, 0x7a, 0, "z");
    EXPECT_EQ(VirtualKeyOf(german), 'Z');
    // This constructor carries no native key codes, so the answer has to come from the key, the
    // modifier and the text.
    const QKeyEvent keypadPlus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
    EXPECT_EQ(VirtualKeyOf(keypadPlus), VK_ADD);
}

TEST(FormsLayer, AMinimizedWindowShownAgainFromOutsideIsNormalAgain) {
    TForm form("test", TBorderStyle::bsNone);
    form.resize(100, 100);
    form.show();
    form.SetWindowState(TWindowState::wsMinimized);
    ASSERT_EQ(form.WindowState(), TWindowState::wsMinimized);
    // Goes past SetWindowState straight to Qt, so WindowState must follow the widget and not the
    // last value set.
    form.showNormal();
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
    // A form that still held wsMinimized could take this for no change, hence the question to Qt
    // itself below.
    form.SetWindowState(TWindowState::wsMinimized);
    EXPECT_TRUE(form.isMinimized()) << "minimizing works again";
}

// A popup of the file dialog's own that is open when the dialog is answered (the name field's
// list of completions, which shows again when a folder's listing arrives late) is closed before
// the dialog's window goes; left open, it would take the user's next click or key.
TEST(FormsLayer, AnAnsweredFileDialogLeavesNoPopupOpen) {
    ScratchFolder settings; // the dialog keeps its history there, not in the user's settings
    const QString userSettings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromUtf8(settings.Path()));
    QMenu completions;
    completions.addAction("three.ypl");
    bool answered = false;
    QWidget* openAtTheEnd = nullptr;
    // SaveFile does not return until the dialog is answered, so the answer is queued first and
    // runs from the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Connected before reject, which emits finished. openAtTheEnd starts null, so finding it
        // null later counts only together with answered.
        QObject::connect(dialog, &QDialog::finished,
                         [&] { openAtTheEnd = QApplication::activePopupWidget(); });
        completions.popup(dialog->mapToGlobal(QPoint(10, 10)));
        answered = QApplication::activePopupWidget() == &completions;
        dialog->reject();
    });
    QByteArray chosen;
    EXPECT_FALSE(Dialogs().SaveFile({"Save playlist", "Playlist|*.kpl", false}, chosen));
    // Put back before the ASSERT, which leaves the test at once on failure and would keep later
    // tests on the scratch folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
    ASSERT_TRUE(answered) << "the dialog did not open, or the popup did not";
    EXPECT_EQ(openAtTheEnd, nullptr);
    EXPECT_FALSE(completions.isVisible());
}
