// The About window's fixed design: frame, place, size, colour, the help text line by line,
// the read-only memo that holds the focus, and showing it again.
#include "FormsFixture.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The help text of the keys, as the window must show it.
const char* const HelpText[] = {
    "Управление воспроизведением:",
    "",
    "1)  X - Воспроизвести",
    "2)  C - Пауза",
    "3)  V - Стоп",
    "4)  Z - Предыдущий трек",
    "5)  B - Следующий трек",
    "6)  R - Повтор",
    "7)  M - Произвольный выбор",
    "8)  Стрелка вправо - вперёд на 5 сек.",
    "9)  Стрелка влево - назад на 5 сек.",
    "",
    "Playlist:",
    "",
    "1)  O - Открыть playlist",
    "2)  P - Закрыть playlist",
    "3)  S - Добавить трек",
    "4)  L - Загрузить playlist",
    "5)  K - Сохранить playlist",
    "6)  D - Очистить playlist",
    "7)  Del - Удалить выделенный трек",
    "8)  Колесо мышки вверх - прокрутка вверх",
    "9)  Колесо мышки вниз - прокрутка вниз",
    "",
    "Видео:",
    "",
    "1)  M - Включить \"экран\"",
    "",
    "Звук:",
    "",
    "1) \"+\" на дополнительной клавиатуре - звук громче",
    "2) \"--\" на дополнительной клавиатуре - звук тише",
};

} // namespace

using About = FormsFixture;

// Compares the memo's lines with the table above one by one, blank separator lines included, so a
// dropped, added or swapped line fails.
TEST_F(About, HelpTextIsTheThirtyTwoLinesInTheirOrder) {
    const QStringList lines = Form3->Memo1->Lines();
    // An assertion that ends the test, because the loop reads lines[0] to lines[31] and a shorter
    // list would be indexed past its end.
    ASSERT_EQ(lines.size(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(lines[i], QString::fromUtf8(HelpText[i])) << "line " << i + 1;
}

// Checks just the two ends of the text: if the first line's top and the last line's bottom are
// both within the viewport, the lines between them are too.
TEST_F(About, EveryLineOfTheHelpTextFitsInsideTheMemo) {
    Form3->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
    TMemo* memo = Form3->Memo1;
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // A cursor made from the document stands at its start. cursorRect counts from the viewport's
    // top edge, so a memo scrolled down would give a negative top here.
    EXPECT_GE(memo->cursorRect(QTextCursor(memo->document())).top(), 0);
    EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height());
}

TEST_F(About, DialogFrameCaptionPlaceSizeAndColour) {
    const Qt::WindowFlags flags = Form3->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    // An ordinary window: a dialog without a parent window gets a taskbar button from some
    // window managers whatever its skip-taskbar state.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_EQ(Form3->windowTitle(), "About");
    EXPECT_EQ(Form3->size(), QSize(272, 526));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(Form3->minimumSize(), Form3->maximumSize());
    EXPECT_EQ(Form3->pos(), QPoint(634, 45));
    EXPECT_EQ(Form3->palette().color(QPalette::Window), QColor(Qt::white));
    // With no key preview and no key handler the form itself does nothing with keys;
    // KeysInTheAboutWindowRunNoCommand checks the effect.
    EXPECT_FALSE(Form3->KeyPreview);
    EXPECT_FALSE(Form3->OnKeyDown);
    EXPECT_FALSE(Form3->Showing());
}

TEST_F(About, LabelsAndMemoWhereTheDesignPutsThem) {
    EXPECT_EQ(Form3->Label1->Caption(), "YarvikMP");
    EXPECT_TRUE(Form3->Label1->font().bold());
    EXPECT_EQ(Form3->Label1->pos(), QPoint(102, 8));
    EXPECT_EQ(Form3->Label3->Caption(), QString::fromUtf8("Горячие клавиши:"));
    EXPECT_TRUE(Form3->Label3->font().bold());
    EXPECT_EQ(Form3->Label3->pos(), QPoint(80, 24));
    // The memo covers rows 48 to 480, which leaves it clear of the label at 488. Its 273 columns
    // reach one past the window's 272.
    EXPECT_EQ(Form3->Memo1->geometry(), QRect(0, 48, 273, 433));
    EXPECT_FALSE(Form3->Memo1->font().bold());
    // pixelSize() gives -1 for a font set in points, so this also requires a size set in pixels.
    EXPECT_EQ(Form3->Memo1->font().pixelSize(), 11);
    // The credit and contact lines stand at their design places and lie wholly inside the
    // window.
    const struct {
        const TLabel* label;
        QPoint design;
    } bottom[] = {{Form3->Label5, {32, 488}}, {Form3->Label4, {64, 504}}};
    for (const auto& [label, design] : bottom) {
        EXPECT_FALSE(label->Caption().isEmpty());
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->pos(), design);
        // The label's width depends on its caption and font: from x 32 it may be at most 240
        // pixels wide, from x 64 at most 208.
        EXPECT_LE(label->x() + label->width(), 272);
    }
}

TEST_F(About, MemoIsReadOnlyWrappedWithoutScrollBarsAndHoldsTheFocus) {
    TMemo* memo = Form3->Memo1;
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    Form3->Show();
    // Keyboard focus belongs to the active window, so the focus check below has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    const QString before = memo->toPlainText();
    QTest::keyClicks(memo, "typed");
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), before);
}

TEST_F(About, KeysInTheAboutWindowRunNoCommand) {
    Fill({"/m/1.wav"});
    // A track is loaded and selected so that a command key that got through would have something
    // to act on.
    Form2->ListBox3->SetItemIndex(0);
    Form3->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    // The keys go to the memo, which holds the focus; Qt passes a key that a widget ignores on to
    // its parent, so the form is covered too.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_E, Qt::Key_R, Qt::Key_O, Qt::Key_M, Qt::Key_Down,
                        Qt::Key_PageDown, Qt::Key_Right})
        QTest::keyClick(Form3->Memo1, key);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_EQ(RandomClicks, 0);
    EXPECT_EQ(RepeatClicks, 0);
    EXPECT_FALSE(Form2->Showing());
    EXPECT_FALSE(Form4->Showing());
}

TEST_F(About, AboutLabelTwiceGivesOneWindowInFrontAndCloseOnlyHidesIt) {
    Form1->Show();
    Form1->Label9->OnClick();
    // Moved off its design place of (634, 45), so that the position checks below can tell a kept
    // place from a reset one.
    Form3->move(500, 60);
    Form1->Show();
    Form1->Label9->OnClick();
    EXPECT_TRUE(Form3->Showing());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form3));
    EXPECT_EQ(Form3->pos(), QPoint(500, 60));
    // Form3 is used again after this, so closing must hide the window without deleting it.
    Form3->close();
    EXPECT_FALSE(Form3->Showing());
    EXPECT_TRUE(Form1->Showing());
    Form1->Label9->OnClick();
    EXPECT_EQ(Form3->pos(), QPoint(500, 60));
}
