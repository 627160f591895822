// The windows as a screen reader's accessibility interface shows them: each window's children in
// reading order with their roles and names, a press and a slider value answered first and run
// afterwards as the label's click or the thumb's drag, and the playlist's rows as items.
#include "FormsFixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <utility>
#include <vector>

namespace {

// Qt keeps the interface it returns and owns it, so the tests never delete one.
QAccessibleInterface* View(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Lists the children by index as pairs of role and name, so that one comparison checks order,
// roles and names together. Along the way it checks that each child leads back to its parent and
// index; these checks do not stop the listing, so the full list is still compared afterwards.
std::vector<std::pair<QAccessible::Role, QString>> Children(QAccessibleInterface* parent) {
    std::vector<std::pair<QAccessible::Role, QString>> children;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        children.emplace_back(child->role(), child->text(QAccessible::Name));
        // What the reader walks up by must lead back to the same place.
        EXPECT_EQ(child->parent(), parent) << child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(parent->indexOfChild(child), i) << child->text(QAccessible::Name).toStdString();
    }
    return children;
}

// Finds a direct child by its exact name and returns the first match, so it suits only controls
// whose names are unique within their window; the main window has several texts with an empty
// name. A miss is recorded as a failure with the name that was sought.
QAccessibleInterface* Child(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(QAccessible::Name) == name)
            return parent->child(i);
    }
    ADD_FAILURE() << "no child " << name.toStdString();
    return nullptr;
}

// Runs what the reader's requests left to run after their answer.
void Settle() {
    // A press or a new slider value only queues its work, so effects must be checked after this
    // call, and a check that nothing has run yet must come before it.
    QCoreApplication::processEvents();
}

} // namespace

class ScreenReaderTest : public FormsFixture {};

// The lists are compared as whole vectors, so a control that is added, renamed or moved in the
// reading order fails here until the expected list is changed too.
TEST_F(ScreenReaderTest, WindowsListTheirControlsInReadingOrder) {
    using R = QAccessible::Role;
    const R button = QAccessible::Button;
    const R text = QAccessible::StaticText;
    QAccessibleInterface* main = View(Form1);
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_EQ(main->text(QAccessible::Name), "YarvikMP");
    // Toggles are expected as check boxes and both tracks as sliders, since the role tells the
    // reader which actions and values to offer. The volume readout follows its slider, and the
    // last three texts have empty names because nothing has been played.
    const std::vector<std::pair<R, QString>> mainChildren = {{button, "Close"},
                                                             {button, "Minimize"},
                                                             {button, "About"},
                                                             {QAccessible::CheckBox, "Repeat"},
                                                             {QAccessible::CheckBox, "Random"},
                                                             {button, "Open PL"},
                                                             {button, "Close PL"},
                                                             {button, "Show clip"},
                                                             {QAccessible::Slider, "Volume"},
                                                             {text, "50%"},
                                                             {QAccessible::Slider, "Position"},
                                                             {button, "Play"},
                                                             {button, "Pause"},
                                                             {button, "Prev"},
                                                             {button, "Next"},
                                                             {button, "Stop"},
                                                             {button, "Open"},
                                                             {text, ""},
                                                             {text, ""},
                                                             {text, ""}};
    EXPECT_EQ(Children(main), mainChildren);
    EXPECT_EQ(View(Form2)->text(QAccessible::Name), "Playlist");
    const std::vector<std::pair<R, QString>> playlistChildren = {{QAccessible::List, "Tracks"},
                                                                 {button, "Delete track"},
                                                                 {button, "Save playlist"},
                                                                 {button, "Clear playlist"},
                                                                 {button, "Load playlist"}};
    EXPECT_EQ(Children(View(Form2)), playlistChildren);
    const std::vector<std::pair<R, QString>> miniChildren = {
        {button, "Maximize"}, {button, "Close"}, {text, ""}};
    EXPECT_EQ(Children(View(Form5)), miniChildren);
    EXPECT_EQ(View(Form5)->text(QAccessible::Name), "Mini player");
    EXPECT_EQ(Children(View(Form4)),
              (std::vector<std::pair<R, QString>>{{QAccessible::Canvas, "Picture"}}));
    QAccessibleInterface* about = View(Form3);
    // Asserted, not just expected, because the lines below take child 2 without checking that it
    // exists.
    ASSERT_EQ(about->childCount(), 5);
    EXPECT_TRUE(about->child(2)->state().readOnly);
    // Only the start of the text is asked for and compared, so later wording can change without
    // touching this test.
    EXPECT_TRUE(about->child(2)->textInterface()->text(0, 28).startsWith("Управление"));
}

TEST_F(ScreenReaderTest, PressRunsTheClickAfterTheAnswerAndTogglesShowTheirState) {
    Fill({"/m/a.mp3", "/m/b.mp3"});
    // Play starts from the selected row, so row 0 is chosen first and /m/a.mp3 is the file that
    // must open.
    Form2->ListBox3->SetItemIndex(0);
    QAccessibleInterface* main = View(Form1);
    Child(main, "Play")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(world.opened.empty()); // the reader's call is answered before anything runs
    Settle();
    EXPECT_EQ(world.opened, std::vector<QByteArray>{"/m/a.mp3"});
    EXPECT_EQ(Device()->Mode(), TMPModes::mpPlaying);

    QAccessibleInterface* repeat = Child(main, "Repeat");
    EXPECT_TRUE(repeat->state().checkable);
    EXPECT_FALSE(repeat->state().checked);
    repeat->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    EXPECT_EQ(RepeatClicks, 1);
    EXPECT_TRUE(repeat->state().checked);
    // The key toggles Repeat without the reader, and the interface fetched earlier must still show
    // the new state, so it has to read the control live and not remember a value. The count goes
    // from 1 to 2 here and to 3 with the toggle action below, where an odd count means checked.
    Form1->FormKeyDown('R');
    EXPECT_FALSE(repeat->state().checked);
    // The toggle action must do the same as the press action did above: one click on the label.
    repeat->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_EQ(RepeatClicks, 3);
    EXPECT_TRUE(repeat->state().checked);
}

// A value set on a slider drags the thumb to the nearest place, as the mouse would.
TEST_F(ScreenReaderTest, SlidersAreDraggedToTheNearestPlace) {
    QAccessibleInterface* volume = Child(View(Form1), "Volume");
    QAccessibleValueInterface* value = volume->valueInterface();
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    // One place of the thumb is worth 2 percent, so odd values cannot be reached.
    EXPECT_EQ(value->minimumStepSize().toDouble(), 2.0);
    // 37.3 lies between the places for 36 and 38 and is nearer to 38. Values outside 0 to 100 stop
    // at the ends of the track: 150 gives the loudest place and -5 the silent one.
    const struct {
        double asked;
        int top;
        QString readout;
    } cases[] = {{37.3, 101, "38"}, {150, VolumeLoudest, "100"}, {-5, VolumeSilent, "0"}};
    for (const auto& c : cases) {
        // The cases share one slider, so each drag starts where the one before it ended; the
        // result must depend only on the value asked for.
        value->setCurrentValue(c.asked);
        Settle();
        EXPECT_EQ(Form1->Image9->Top(), c.top) << c.asked;
        EXPECT_EQ(Form1->Label10->Caption(), c.readout) << c.asked;
        EXPECT_EQ(value->currentValue().toInt(), c.readout.toInt()) << c.asked;
        EXPECT_EQ(Form1->Label10->FontColor(), Qt::white) << "the release ends the drag";
    }

    // The position of a 56 s track: 20 s is the place 20 pixels down, where the release seeks.
    world.lengths["/m/long.mp3"] = 56000;
    // The length is set before the track is opened, since the slider's range comes from it: 56000
    // ms gives a maximum of 56 seconds.
    Fill({"/m/long.mp3"});
    Form2->ListBox3->SetItemIndex(0);
    Form1->Image3Click();
    QAccessibleValueInterface* position = Child(View(Form1), "Position")->valueInterface();
    EXPECT_EQ(position->maximumValue().toInt(), 56);
    position->setCurrentValue(20);
    Settle();
    EXPECT_EQ(Form1->Image8->Top(), TimeTrackFirst + 20);
    // The release seeks and then plays on, so "play" is the last call the device gets, and the
    // timer is running again afterwards.
    EXPECT_EQ(world.calls.back(), "play");
    EXPECT_EQ(position->currentValue().toInt(), 20);
    EXPECT_TRUE(Form1->Timer1.Enabled());

    // After Stop the drag's release fails as the mouse's does: the error is shown, the timer
    // stays off.
    Form1->Image4Click();
    position->setCurrentValue(10);
    Settle();
    // Asserted because the next line reads the first box. A count of one also shows that none of
    // the earlier drags raised an error.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "No MCI device open.");
    EXPECT_FALSE(Form1->Timer1.Enabled());
}

TEST_F(ScreenReaderTest, PlaylistRowsAreItemsPlayedAsADoubleClickPlaysThem) {
    Fill({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    // The list is the playlist window's first child, and its rows are children in turn, numbered
    // from 0 as in the list box.
    QAccessibleInterface* tracks = View(Form2)->child(0);
    ASSERT_EQ(tracks->childCount(), 3);
    QAccessibleInterface* last = tracks->child(2);
    EXPECT_EQ(last->role(), QAccessible::ListItem);
    EXPECT_EQ(last->text(QAccessible::Name), "c.mp3");
    EXPECT_EQ(last->parent(), tracks);
    EXPECT_EQ(tracks->indexOfChild(last), 2);
    // Fill leaves the last row unselected, so the selection seen after the press must come from
    // the press itself.
    EXPECT_FALSE(last->state().selected);
    EXPECT_EQ(last->text(QAccessible::Description), "");

    // No row was selected beforehand: the press has to select the row and play it, as the two
    // clicks of a mouse would.
    last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    EXPECT_EQ(world.opened, std::vector<QByteArray>{"/m/c.mp3"});
    EXPECT_EQ(PlayingIndex, 2);
    EXPECT_EQ(Form2->ListBox2->ItemIndex(), 2) << "the click synced the numbers list";
    EXPECT_TRUE(last->state().selected);
    // The description marks the playing row alone, so row 0 must still have an empty one.
    EXPECT_EQ(last->text(QAccessible::Description), "playing");
    EXPECT_EQ(tracks->child(0)->text(QAccessible::Description), "");

    // A row gone since the reader asked for it plays nothing.
    QAccessibleInterface* stale = tracks->child(2);
    // The row is removed from both lists at the same index, because the two hold matching rows and
    // must stay in step.
    Form2->ListBox1->Items.Delete(2);
    Form2->ListBox3->Items.Delete(2);
    stale->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    // Still the one file from the press above, so the press on the deleted row opened nothing.
    EXPECT_EQ(world.opened.size(), 1u);
    // The list interface was fetched before the deletion, so its count must follow the list box
    // and not a stored number.
    EXPECT_EQ(tracks->childCount(), 2);
}
