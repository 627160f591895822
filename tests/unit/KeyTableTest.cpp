// The key table of the four windows, driven through real key events on the offscreen platform:
// each row is a key (with modifiers) pressed in one window, and the command that must run, or
// none. Every row starts from the same state (three tracks, the middle one playing at 20 s, the
// current row 1) and compares everything observable afterwards, so a key that runs the wrong
// command, or a second one, shows as a difference.
#include "FormsFixture.h"

#include <QApplication>
#include <QTest>
#include <ostream>

namespace {

// FormOf turns each value into its form. Rows carry this enum because the row list is built while
// the tests are registered, before a test body runs, whereas the form globals are read when a test
// calls FormOf.
enum class Win { Main, Playlist, Video, Mini };

// The outcome a key must have, as seen from outside. Expected has a case for each value, so a new
// command needs its effect written there too.
enum class Cmd {
    None,
    Play,
    Prev,
    Pause,
    Stop,
    Next,
    OpenTracks,
    Random,
    Repeat,
    ShowPlaylist,
    HidePlaylist,
    VideoToggle,
    SeekOn,
    SeekBack,
    Louder,
    Softer,
    DeleteTrack,
    LoadPlaylist,
    SavePlaylist,
    ClearPlaylist,
    HideVideo,
    Zoom,
    LeaveMini,
};

// One test of the table. The name becomes part of the GoogleTest test name, so it must be unique
// and hold just letters, digits and underscores.
struct KeyRow {
    Win win;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Cmd cmd;
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure, in
// place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const KeyRow& row) {
    return os << row.name;
}

// The order matters: B is the current track, so Prev is expected to open A and Next to open C.
const QByteArray TrackA = "/music/a.wav";
const QByteArray TrackB = "/music/b.wav";
const QByteArray TrackC = "/music/c.wav";

// What the commands change, gathered from the fakes and the windows.
struct Observed {
    // Paths in the order they were opened. Prepare empties the log, so a path found here was
    // opened by the key under test.
    std::vector<QByteArray> opened;
    int plays = 0;
    int pauses = 0;
    std::vector<std::string> seeks;
    bool deviceOpen = false;
    int repeatClicks = 0;
    int randomClicks = 0;
    int zoomClicks = 0;
    bool playlistShown = false;
    bool videoShown = false;
    bool miniShown = false;
    std::vector<QString> dialogsAsked;
    int rows = 0;
    // The top edge of Form1's Image9, which moves up as the volume rises. One louder step is
    // therefore one less, not one more.
    int volumeTop = 0;
    // Compares every field, so a field added to this struct joins the check by itself. The printer
    // below has to be extended by hand.
    bool operator==(const Observed&) const = default;
};

// Printed by GoogleTest when two states differ. The three window flags run together as digits: 010
// means that just the video window is showing.
std::ostream& operator<<(std::ostream& os, const Observed& o) {
    os << "opened[";
    for (const QByteArray& p : o.opened)
        os << p.constData() << ' ';
    os << "] plays " << o.plays << " pauses " << o.pauses << " seeks[";
    for (const std::string& s : o.seeks)
        os << s << ' ';
    os << "] open " << o.deviceOpen << " repeat " << o.repeatClicks << " random " << o.randomClicks
       << " zoom " << o.zoomClicks << " shown(pl,video,mini) " << o.playlistShown << o.videoShown
       << o.miniShown << " dialogs[";
    for (const QString& t : o.dialogsAsked)
        os << t.toStdString() << ';';
    return os << "] rows " << o.rows << " volumeTop " << o.volumeTop;
}

// The state after `cmd` has run once from `before`.
Observed Expected(Observed o, Cmd cmd) {
    switch (cmd) {
    case Cmd::None:
        break;
    // Play opens the current track again although it is already playing, so both a new opening and
    // a new play are expected.
    case Cmd::Play:
        o.opened.push_back(TrackB);
        ++o.plays;
        o.deviceOpen = true;
        break;
    case Cmd::Prev:
        o.opened.push_back(TrackA);
        ++o.plays;
        break;
    case Cmd::Next:
        o.opened.push_back(TrackC);
        ++o.plays;
        break;
    case Cmd::Pause:
        ++o.pauses;
        break;
    // Stopping shows up as the closed device; Observed has no counter for it.
    case Cmd::Stop:
        o.deviceOpen = false;
        break;
    case Cmd::OpenTracks:
        o.dialogsAsked.push_back("Open tracks");
        break;
    case Cmd::Random:
        ++o.randomClicks;
        break;
    case Cmd::Repeat:
        ++o.repeatClicks;
        break;
    // Sets the flag instead of flipping it: in the playlist window's own row it is already true,
    // and the key must change nothing.
    case Cmd::ShowPlaylist:
        o.playlistShown = true;
        break;
    case Cmd::HidePlaylist:
        o.playlistShown = false;
        break;
    // In the video window's own row the window is showing beforehand, so there the same key is
    // expected to hide it.
    case Cmd::VideoToggle:
        o.videoShown = !o.videoShown;
        break;
    // Positions are in milliseconds: from 20000, a step of 5000 on gives 25000, and the step back
    // below gives 15000. Each seek is followed by a play, which is counted as well.
    case Cmd::SeekOn:
        o.seeks.push_back("seek 25000");
        ++o.plays;
        break;
    case Cmd::SeekBack:
        o.seeks.push_back("seek 15000");
        ++o.plays;
        break;
    case Cmd::Louder:
        --o.volumeTop;
        break;
    case Cmd::Softer:
        ++o.volumeTop;
        break;
    case Cmd::DeleteTrack:
        --o.rows;
        break;
    case Cmd::LoadPlaylist:
        o.dialogsAsked.push_back("Load playlist");
        break;
    case Cmd::SavePlaylist:
        o.dialogsAsked.push_back("Save playlist");
        break;
    // Clearing the list also closes the playing device, unlike deleting one track, which leaves it
    // open.
    case Cmd::ClearPlaylist:
        o.rows = 0;
        o.deviceOpen = false;
        break;
    case Cmd::HideVideo:
        o.videoShown = false;
        break;
    case Cmd::Zoom:
        ++o.zoomClicks;
        break;
    case Cmd::LeaveMini:
        o.miniShown = false;
        break;
    }
    // The state came in by value, so the caller's copy from before the key is untouched.
    return o;
}

TForm* FormOf(Win win) {
    switch (win) {
    case Win::Main:
        return Form1;
    case Win::Playlist:
        return Form2;
    case Win::Video:
        return Form4;
    case Win::Mini:
        return Form5;
    }
    // Reached just for a value outside the enumerators; callers use the result without a null
    // check.
    return nullptr;
}

constexpr Qt::KeyboardModifiers NoMod = Qt::NoModifier;
// Qt gives both plus keys the same key code. This modifier is what tells the keypad's key, which
// changes the volume, from the main one, which must do nothing.
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// A row without its window, so that one table can serve several windows. AllKeyRows adds the
// window and the name's prefix.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Cmd cmd;
    const char* name;
};

// The keys of the main, video and mini windows, with the keys that must run nothing there.
const KeyCase PlayerKeys[] = {
    {Qt::Key_X, NoMod, Cmd::Play, "X_Play"},
    {Qt::Key_Z, NoMod, Cmd::Prev, "Z_Prev"},
    {Qt::Key_C, NoMod, Cmd::Pause, "C_Pause"},
    {Qt::Key_V, NoMod, Cmd::Stop, "V_Stop"},
    {Qt::Key_B, NoMod, Cmd::Next, "B_Next"},
    {Qt::Key_S, NoMod, Cmd::OpenTracks, "S_OpenTracks"},
    {Qt::Key_E, NoMod, Cmd::Random, "E_Random"},
    {Qt::Key_R, NoMod, Cmd::Repeat, "R_Repeat"},
    {Qt::Key_O, NoMod, Cmd::ShowPlaylist, "O_ShowPlaylist"},
    {Qt::Key_P, NoMod, Cmd::HidePlaylist, "P_HidePlaylist"},
    {Qt::Key_Right, NoMod, Cmd::SeekOn, "Right_SeekOn"},
    {Qt::Key_Left, NoMod, Cmd::SeekBack, "Left_SeekBack"},
    {Qt::Key_M, NoMod, Cmd::VideoToggle, "M_VideoToggle"},
    {Qt::Key_Plus, Keypad, Cmd::Louder, "KeypadPlus_Louder"},
    {Qt::Key_Minus, Keypad, Cmd::Softer, "KeypadMinus_Softer"},
    {Qt::Key_X, Qt::ControlModifier, Cmd::Play, "CtrlX_Play"},
    {Qt::Key_X, Qt::ShiftModifier, Cmd::Play, "ShiftX_Play"},
    {Qt::Key_X, Qt::AltModifier, Cmd::Play, "AltX_Play"},
    {Qt::Key_L, NoMod, Cmd::None, "L_Nothing"},
    {Qt::Key_K, NoMod, Cmd::None, "K_Nothing"},
    {Qt::Key_D, NoMod, Cmd::None, "D_Nothing"},
    {Qt::Key_Delete, NoMod, Cmd::None, "Delete_Nothing"},
    {Qt::Key_Plus, NoMod, Cmd::None, "MainPlus_Nothing"},
    {Qt::Key_Minus, NoMod, Cmd::None, "MainMinus_Nothing"},
    {Qt::Key_Equal, NoMod, Cmd::None, "MainEqual_Nothing"},
    {Qt::Key_A, NoMod, Cmd::None, "A_Nothing"},
};

// Here the arrows and the keypad keys run no command. Up and Down may still move the list's
// selection: Observed does not record it, so None means no command, not no effect.
const KeyCase PlaylistKeys[] = {
    {Qt::Key_X, NoMod, Cmd::Play, "X_Play"},
    {Qt::Key_Z, NoMod, Cmd::Prev, "Z_Prev"},
    {Qt::Key_C, NoMod, Cmd::Pause, "C_Pause"},
    {Qt::Key_V, NoMod, Cmd::Stop, "V_Stop"},
    {Qt::Key_B, NoMod, Cmd::Next, "B_Next"},
    {Qt::Key_S, NoMod, Cmd::OpenTracks, "S_OpenTracks"},
    {Qt::Key_R, NoMod, Cmd::Repeat, "R_Repeat"},
    {Qt::Key_O, NoMod, Cmd::ShowPlaylist, "O_ShowPlaylist"},
    {Qt::Key_P, NoMod, Cmd::HidePlaylist, "P_HidePlaylist"},
    {Qt::Key_M, NoMod, Cmd::VideoToggle, "M_VideoToggle"},
    {Qt::Key_Delete, NoMod, Cmd::DeleteTrack, "Delete_DeleteTrack"},
    {Qt::Key_L, NoMod, Cmd::LoadPlaylist, "L_LoadPlaylist"},
    {Qt::Key_K, NoMod, Cmd::SavePlaylist, "K_SavePlaylist"},
    {Qt::Key_D, NoMod, Cmd::ClearPlaylist, "D_ClearPlaylist"},
    {Qt::Key_E, NoMod, Cmd::Random, "E_Random"},
    {Qt::Key_X, Qt::ControlModifier, Cmd::Play, "CtrlX_Play"},
    {Qt::Key_X, Qt::ShiftModifier, Cmd::Play, "ShiftX_Play"},
    {Qt::Key_X, Qt::AltModifier, Cmd::Play, "AltX_Play"},
    {Qt::Key_Right, NoMod, Cmd::None, "Right_Nothing"},
    {Qt::Key_Left, NoMod, Cmd::None, "Left_Nothing"},
    {Qt::Key_Up, NoMod, Cmd::None, "Up_Nothing"},
    {Qt::Key_Down, NoMod, Cmd::None, "Down_Nothing"},
    {Qt::Key_Plus, Keypad, Cmd::None, "KeypadPlus_Nothing"},
    {Qt::Key_Minus, Keypad, Cmd::None, "KeypadMinus_Nothing"},
    {Qt::Key_Plus, NoMod, Cmd::None, "MainPlus_Nothing"},
    {Qt::Key_Minus, NoMod, Cmd::None, "MainMinus_Nothing"},
    {Qt::Key_Escape, NoMod, Cmd::None, "Esc_Nothing"},
};

// Builds 111 rows: 26 player keys in three windows make 78, the playlist adds 27, and six single
// rows follow.
std::vector<KeyRow> AllKeyRows() {
    std::vector<KeyRow> rows;
    // The prefix keeps names unique: X_Play occurs in every window and becomes Main_X_Play,
    // Video_X_Play and so on.
    auto add = [&rows](Win win, const std::string& prefix, const KeyCase& k) {
        rows.push_back({win, k.key, k.mods, k.cmd, prefix + k.name});
    };
    for (const KeyCase& k : PlayerKeys) {
        add(Win::Main, "Main_", k);
        add(Win::Video, "Video_", k);
        add(Win::Mini, "Mini_", k);
    }
    for (const KeyCase& k : PlaylistKeys)
        add(Win::Playlist, "Playlist_", k);
    // Enter and Escape differ between the player windows, so they are listed per window and not in
    // the shared table.
    add(Win::Main, "Main_", {Qt::Key_Return, NoMod, Cmd::None, "Enter_Nothing"});
    add(Win::Main, "Main_", {Qt::Key_Escape, NoMod, Cmd::None, "Esc_Nothing"});
    add(Win::Video, "Video_", {Qt::Key_Escape, NoMod, Cmd::HideVideo, "Esc_HideVideo"});
    add(Win::Video, "Video_", {Qt::Key_Return, NoMod, Cmd::Zoom, "Enter_Zoom"});
    add(Win::Mini, "Mini_", {Qt::Key_Return, NoMod, Cmd::LeaveMini, "Enter_LeaveMini"});
    add(Win::Mini, "Mini_", {Qt::Key_Escape, NoMod, Cmd::None, "Esc_Nothing"});
    return rows;
}

// FormsFixture supplies the test base class, so the parameter comes in through the interface class
// alone.
class KeyTable : public FormsFixture, public ::testing::WithParamInterface<KeyRow> {
  protected:
    // Three tracks, the middle one current and playing at 20 s of 60 s; only the window under
    // test showing (and the playlist window too where P must be seen to hide it), active, with
    // the focus on its own control (the names list in the playlist window).
    void Prepare(const KeyRow& row) {
        TForm* form = FormOf(row.win);
        // With the playlist hidden, the states before and after P would be equal and a dead key
        // would pass. It is shown before the form under test, so that the latter is shown last and
        // can become the active window.
        if (row.cmd == Cmd::HidePlaylist && row.win != Win::Playlist)
            Form2->SetVisible(true);
        form->Show();
        for (TListBox* list : {Form2->ListBox1, Form2->ListBox2, Form2->ListBox3})
            list->Items.Clear();
        Fill({TrackA, TrackB, TrackC});
        for (TListBox* list : {Form2->ListBox1, Form2->ListBox2, Form2->ListBox3})
            list->SetItemIndex(1);
        // At 20 s of 60 s, a step of 5 s either way stays inside the track, so neither end can cut
        // a seek short.
        world.lengths[TrackB] = 60000;
        Form1->MediaPlayer1.FileName = TrackB;
        Form1->MediaPlayer1.Open();
        Form1->MediaPlayer1.Play();
        Device()->SetPositionForTest(20000);
        if (row.win == Win::Playlist)
            Form2->ListBox1->setFocus();
        // Lets pending activation and focus events arrive before the logs are emptied, so that
        // anything they set off is dropped too.
        QApplication::processEvents();
        // The setup's own opening and playing must not be counted as the key's work.
        world.calls.clear();
        world.opened.clear();
        dialogs.asked.clear();
    }

    // Reads without resetting anything, so a second call includes what the first one saw. Click
    // counters are running totals, which is why the test compares against a state taken before the
    // key.
    Observed Observe() const {
        Observed o;
        o.opened = world.opened;
        for (const std::string& call : world.calls) {
            // Other recorded calls are ignored. The search from position 0 matches just the start
            // of the text, and the whole call is kept, so a wrong target such as "seek 24000"
            // shows as a difference.
            if (call == "play")
                ++o.plays;
            else if (call == "pause")
                ++o.pauses;
            else if (call.rfind("seek ", 0) == 0)
                o.seeks.push_back(call);
        }
        o.deviceOpen = Form1->MediaPlayer1.DeviceOpen();
        o.repeatClicks = RepeatClicks;
        o.randomClicks = RandomClicks;
        o.zoomClicks = ZoomClicks;
        o.playlistShown = Form2->Showing();
        o.videoShown = Form4->Showing();
        o.miniShown = Form5->Showing();
        for (const TFileDialogSpec& spec : dialogs.asked)
            o.dialogsAsked.push_back(spec.Title);
        o.rows = Form2->ListBox3->Items.Count();
        o.volumeTop = Form1->Image9->Top();
        return o;
    }

    // The widget that receives the key: the focused control of the window, else the window.
    static QWidget* Receiver(TForm* form) {
        // The focus widget belongs to the whole application, so its window is checked. QTest sends
        // a key straight to the widget it is given, without looking up the focus itself.
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == form ? focus : form;
    }
};

TEST_P(KeyTable, KeyRunsItsCommandAndNothingElse) {
    const KeyRow& row = GetParam();
    Prepare(row);
    TForm* form = FormOf(row.win);
    // In an inactive window the focused control might not be found, and the key would go to the
    // form instead, testing another path.
    ASSERT_TRUE(form->isActiveWindow());
    const Observed before = Observe();
    QTest::keyClick(Receiver(form), row.key, row.mods);
    EXPECT_EQ(Observe(), Expected(before, row.cmd));
}

INSTANTIATE_TEST_SUITE_P(AllWindows, KeyTable, ::testing::ValuesIn(AllKeyRows()),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             // Yields test names that can be filtered, ending for example in
                             // Playlist_K_SavePlaylist.
                             return info.param.name;
                         });

} // namespace

namespace {

// QTest::keyClick cannot mark an event as auto-repeat, so the event is built here. sendEvent
// delivers it before returning, so an event on the stack is enough.
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods,
             bool autoRepeat) {
    QKeyEvent event(type, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

// Both labels must have the colour; if they differ, the answer is false for either colour.
bool ReadoutIs(const QColor& colour) {
    return Form1->Label10->FontColor() == colour && Form1->Label11->FontColor() == colour;
}

} // namespace

using KeyRelease = FormsFixture;

TEST_F(KeyRelease, TurnsTheVolumeReadoutWhiteInMainVideoAndMiniButNotInThePlaylist) {
    const struct {
        TForm* form;
        bool turnsWhite;
    } cases[] = {{Form1, true}, {Form4, true}, {Form5, true}, {Form2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->windowTitle().toStdString());
        // Red is set anew for each window, so white left by the previous round cannot pass for
        // this one's result.
        Form1->Label10->SetFontColor(Qt::red);
        Form1->Label11->SetFontColor(Qt::red);
        c.form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.form));
        // A runs no command in the three player windows, so a change of colour there comes from
        // handling the key itself.
        QTest::keyClick(c.form, Qt::Key_A);
        EXPECT_TRUE(ReadoutIs(c.turnsWhite ? QColor(Qt::white) : QColor(Qt::red)));
        c.form->SetVisible(false);
    }
}

TEST_F(KeyRelease, HeldKeypadPlusClimbsOncePerRepeatAndTheReadoutTurnsWhiteOnlyAtTheRealRelease) {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    const int top = Form1->Image9->Top();
    SendKey(Form1, QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, false);
    // Each repetition is a release and a press, both flagged as auto-repeat. With the first press
    // that makes four presses, hence the readout of top - 4 below.
    for (int i = 0; i < 3; ++i) {
        SendKey(Form1, QEvent::KeyRelease, Qt::Key_Plus, Qt::KeypadModifier, true);
        SendKey(Form1, QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, true);
    }
    EXPECT_EQ(Form1->Image9->Top(), top - 4);
    // Three flagged releases have gone by at this point, and none of them may turn the readout
    // white.
    EXPECT_TRUE(ReadoutIs(Qt::red));
    SendKey(Form1, QEvent::KeyRelease, Qt::Key_Plus, Qt::KeypadModifier, false);
    EXPECT_TRUE(ReadoutIs(Qt::white));
}

TEST_F(KeyRelease, HeldRTogglesRepeatOnEveryRepetition) {
    Form5->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form5));
    SendKey(Form5, QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, false);
    SendKey(Form5, QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, true);
    SendKey(Form5, QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, true);
    SendKey(Form5, QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, false);
    // One real press and two repeated ones make three clicks: repeats are not filtered out for
    // this key.
    EXPECT_EQ(RepeatClicks, 3);
}

using KeyPreview = FormsFixture;

// The playlist window's handler sees a key first; the focused list then handles it as well.
TEST_F(KeyPreview, WindowHandlerRunsBeforeTheFocusedListWhichStillMovesItsSelection) {
    Fill({TrackA, TrackB, TrackC});
    Form2->ListBox1->SetItemIndex(1);
    std::vector<std::string> order;
    // Keeps the window's own handler so that the recording wrapper can pass keys on; without it, R
    // would no longer toggle repeat.
    const TKeyEvent formKeys = Form2->OnKeyDown;
    Form2->OnKeyDown = [&](unsigned short key) {
        order.push_back("form " + std::to_string(key));
        formKeys(key);
    };
    // This handler records and does nothing else, so the selection's move must come from the
    // list's built-in key handling.
    Form2->ListBox1->OnKeyDown = [&](unsigned short key) {
        order.push_back("list " + std::to_string(key));
    };
    Form2->Show();
    Form2->ListBox1->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    QTest::keyClick(Form2->ListBox1, Qt::Key_Down);
    QTest::keyClick(Form2->ListBox1, Qt::Key_R);
    // The handlers receive Windows virtual-key codes, not Qt's: 40 is the Down arrow and 82 is R.
    // For each key the form's entry must precede the list's.
    EXPECT_EQ(order, (std::vector<std::string>{"form 40", "list 40", "form 82", "list 82"}));
    // Down moved the selection from row 1 to row 2, and R left it there.
    EXPECT_EQ(Form2->ListBox1->ItemIndex(), 2);
    // Two handlers saw R, yet the command ran once.
    EXPECT_EQ(RepeatClicks, 1);
}
