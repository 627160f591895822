// The calls that media-control clients make, as a hostile client would make them: values of the
// wrong D-Bus type for the writable properties and the methods, the int64 extremes for Seek and
// SetPosition, floods of seeks and commands, and commands while a box is open (the box's event
// loop runs them). The calls are answered here without a bus; a fake player records what runs.
#include "platform/dbus/MprisCalls.h"
#include "FormsFixture.h"
#include "platform/forms/Dialogs.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// The id that Metadata gives to the first track it numbers, and the one SetPositionArgs sends.
const QString kTrack = QStringLiteral("/org/yarvikmp/track/1");
const char* const kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// Records each command as a line ("seek 5000000", "next"); OpenFile throws, as the player's
// Play does for a file that cannot be played.
class RecordingPlayer : public IMprisPlayer {
  public:
    // Plain values that a test sets. No command changes them, so a recorded seek leaves positionUs
    // where it was and a later relative seek starts from the same place.
    TMprisState state;
    int64_t positionUs = 0;
    std::vector<std::string> ran;

    TMprisState State() const override { return state; }
    int64_t PositionUs() const override { return positionUs; }
    QStringList MimeTypes() const override { return {QStringLiteral("audio/x-wav")}; }
    void Play() override { ran.push_back("play"); }
    void Pause() override { ran.push_back("pause"); }
    void PlayPause() override { ran.push_back("play-pause"); }
    void Stop() override { ran.push_back("stop"); }
    void Next() override { ran.push_back("next"); }
    void Previous() override { ran.push_back("previous"); }
    void SeekTo(int64_t targetUs) override { ran.push_back("seek " + std::to_string(targetUs)); }
    // Recorded before it throws, so a failed attempt still shows up in ran.
    void OpenFile(const QByteArray&) override {
        ran.push_back("open");
        throw std::runtime_error("Cannot play the file");
    }
    void SetRepeat(bool on) override { ran.push_back(on ? "repeat on" : "repeat off"); }
    void SetRandom(bool on) override { ran.push_back(on ? "random on" : "random off"); }
    // std::to_string writes six decimals, hence "volume 0.250000" in the expected lines.
    void SetVolume(double volume) override { ran.push_back("volume " + std::to_string(volume)); }
    void Raise() override { ran.push_back("raise"); }
    void Quit() override { ran.push_back("quit"); }
};

// Builds the message a client would send, but hands it straight to Answer, so the argument types
// arrive exactly as the test chose them.
QDBusMessage Call(const QString& interface, const QString& member, const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.yarvikmp"),
        QStringLiteral("/org/mpris/MediaPlayer2"), interface, member);
    call.setArguments(args);
    return call;
}

QDBusMessage PlayerCall(const QString& member, const QVariantList& args = {}) {
    return Call(kPlayer, member, args);
}

// Properties.Set takes its value as a D-Bus variant. The QDBusVariant wrapper keeps the value's
// own type, which is what the type checks look at.
QDBusMessage SetCall(const QString& name, const QVariant& value) {
    return Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
}

QDBusMessage GetCall(const QString& name) {
    return Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {kPlayer, name});
}

// The path must be a QDBusObjectPath, as a plain string is another D-Bus type. The cast matters
// too: int64_t can be long, whose meta type differs from qlonglong, the one Qt sends as a D-Bus
// int64.
QVariantList SetPositionArgs(int64_t positionUs) {
    return {QVariant::fromValue(QDBusObjectPath(kTrack)),
            QVariant::fromValue(qlonglong(positionUs))};
}

// Answers calls through the real MprisCalls and its queue with a recording player behind them.
// Answer gives the immediate reply, while an accepted command runs later from the event loop, so a
// test looks at the reply first, then drains the queue, then reads player.ran.
class HostileMprisClient : public FormsFixture {
  protected:
    // A seekable track of 25 seconds that stands at 10 seconds.
    void SetUp() override {
        FormsFixture::SetUp();
        player.state.hasTrack = true;
        player.state.url = QStringLiteral("file:///music/a.wav");
        player.state.lengthUs = 25000000;
        player.state.canSeek = true;
        player.positionUs = 10000000;
    }
    // The error's name, or "" for a return.
    static std::string Outcome(const QDBusMessage& reply) {
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName().toStdString() : "";
    }
    // Runs the event loop until nothing waits in the queue, within a bound.
    bool Drain() {
        // The bound is ten seconds; false means that something was still waiting then, so callers
        // assert the result before they trust player.ran.
        return QTest::qWaitFor([this] { return commands.Waiting() == 0; }, 10000);
    }

    RecordingPlayer player;
    MprisCommandQueue commands;
    // Declared last because members are built in order of declaration and this one is given the
    // other two.
    MprisCalls calls{player, commands};
};

TEST_F(HostileMprisClient, WritablePropertiesTakeOnlyTheirOwnTypeAndNaNAsksForNothing) {
    const struct {
        const char* name;
        QVariant value;
        // An empty error means that the call returns normally, which does not mean that a command
        // runs: LoopStatus "Track" and a NaN volume are accepted and yet leave ran empty. Types
        // are not converted, so the int32 1 is refused as a volume where 0.25 is taken, and an
        // infinite volume is cut to the range.
        std::string error;
        std::vector<std::string> ran;
    } Cases[] = {
        {"Shuffle", QStringLiteral("Off"), kInvalidArgs, {}},
        {"Shuffle", QStringLiteral("false"), kInvalidArgs, {}},
        {"Shuffle", 0, kInvalidArgs, {}},
        {"Shuffle", 1.0, kInvalidArgs, {}},
        {"Shuffle", false, "", {"random off"}},
        {"Shuffle", true, "", {"random on"}},
        {"LoopStatus", true, kInvalidArgs, {}},
        {"LoopStatus", 1, kInvalidArgs, {}},
        {"LoopStatus", QStringLiteral("Sometimes"), kInvalidArgs, {}},
        {"LoopStatus", QStringLiteral("Track"), "", {}},
        {"LoopStatus", QStringLiteral("Playlist"), "", {"repeat on"}},
        {"LoopStatus", QStringLiteral("None"), "", {"repeat off"}},
        {"Volume", QStringLiteral("0.5"), kInvalidArgs, {}},
        {"Volume", 1, kInvalidArgs, {}},
        {"Volume", std::nan(""), "", {}},
        {"Volume", -std::numeric_limits<double>::infinity(), "", {"volume 0.000000"}},
        {"Volume", 0.25, "", {"volume 0.250000"}},
        {"PlaybackStatus",
         QStringLiteral("Playing"),
         "org.freedesktop.DBus.Error.PropertyReadOnly",
         {}},
        {"Loudness", 1.0, "org.freedesktop.DBus.Error.UnknownProperty", {}},
    };
    for (const auto& c : Cases) {
        // The type's name is part of the trace because 1 and 1.0 can print alike.
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.value.toString().toStdString()
                                        << " (" << c.value.typeName() << ")");
        player.ran.clear();
        EXPECT_EQ(Outcome(calls.Answer(SetCall(QString::fromLatin1(c.name), c.value))), c.error);
        // Drained after refused calls too, to show that a refusal left nothing behind in the
        // queue.
        ASSERT_TRUE(Drain());
        EXPECT_EQ(player.ran, c.ran);
    }
}

// The argument list has to match in number as well as in type: Seek without an offset and Next
// with an extra one are refused like a wrong type.
TEST_F(HostileMprisClient, MethodsRefuseArgumentsOfOtherTypes) {
    const struct {
        const char* method;
        QVariantList args;
    } Cases[] = {
        {"Seek", {QStringLiteral("5000000")}},
        {"Seek", {5000000}}, // int32, not int64
        {"Seek", {}},
        {"SetPosition", {kTrack, QVariant::fromValue(qlonglong(0))}}, // a string, not a path
        {"SetPosition", {QVariant::fromValue(QDBusObjectPath(kTrack))}},
        {"OpenUri", {QVariant::fromValue(QDBusObjectPath(kTrack))}},
        {"Next", {true}},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(Outcome(calls.Answer(PlayerCall(QString::fromLatin1(c.method), c.args))),
                  kInvalidArgs);
    }
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(player.ran.empty());
}

// A seek's target never overflows: past the end it asks for the next track, before the start it
// goes to the start, and an absolute position outside the track changes nothing.
TEST_F(HostileMprisClient, SeeksByTheInt64ExtremesStayWithinTheTrack) {
    const struct {
        const char* method;
        int64_t positionUs;
        int64_t lengthUs;
        // An offset from positionUs for Seek, an absolute position for SetPosition.
        int64_t argument;
        // From 10000000 an offset of -5000000 gives "seek 5000000". A length of 0 means unknown:
        // Seek then has no end to run past, and kMax + kMax stops at kMax instead of asking for
        // the next track, while kMax + kMin is -1 and goes to the start. SetPosition accepts the
        // exact end, 25000000.
        std::vector<std::string> ran;
    } Cases[] = {
        {"Seek", 10000000, 25000000, kMax, {"next"}},
        {"Seek", 10000000, 25000000, kMin, {"seek 0"}},
        {"Seek", 10000000, 25000000, -5000000, {"seek 5000000"}},
        {"Seek", 0, 25000000, kMin, {"seek 0"}},
        {"Seek", 25000000, 25000000, kMax, {"next"}},
        {"Seek", kMax, 0, kMax, {"seek " + std::to_string(kMax)}}, // length unknown
        {"Seek", kMax, 0, kMin, {"seek 0"}},
        {"SetPosition", 10000000, 25000000, kMax, {}},
        {"SetPosition", 10000000, 25000000, kMin, {}},
        {"SetPosition", 10000000, 25000000, -1, {}},
        {"SetPosition", 10000000, 25000000, 25000000, {"seek 25000000"}},
        {"SetPosition", 10000000, 0, kMax, {}},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << c.argument << " at " << c.positionUs
                                        << " of " << c.lengthUs);
        player.ran.clear();
        player.positionUs = c.positionUs;
        player.state.lengthUs = c.lengthUs;
        const QVariant offset = QVariant::fromValue(qlonglong(c.argument));
        const QString method = QString::fromLatin1(c.method);
        calls.Metadata(player.state); // numbers the track: its id is kTrack
        // Out-of-range targets are not errors to the client; each of these calls returns normally,
        // and the only difference is in what runs.
        EXPECT_EQ(
            Outcome(calls.Answer(PlayerCall(
                method, method == "Seek" ? QVariantList{offset} : SetPositionArgs(c.argument)))),
            "");
        ASSERT_TRUE(Drain());
        EXPECT_EQ(player.ran, c.ran);
    }
}

// Of a flood of seeks only the newest is carried out; a flood of other commands is bounded, and
// the event loop has its turn between any two of them.
TEST_F(HostileMprisClient, AFloodOfSeeksIsCarriedOutOnceAndOtherFloodsInTurnsWithTheUi) {
    // Numbers the track before the first SetPosition, whose arguments name it by kTrack.
    calls.Metadata(player.state);
    // The event loop does not run inside this loop, so all 1000 calls arrive before one is carried
    // out. None may be refused, though this is more than kMostWaiting: a newer seek takes the
    // place of the waiting one.
    for (int i = 0; i < 1000; ++i) {
        const QDBusMessage call =
            i % 2 ? PlayerCall(QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(i))})
                  : PlayerCall(QStringLiteral("SetPosition"), SetPositionArgs(i));
        ASSERT_EQ(Outcome(calls.Answer(call)), "") << i;
    }
    ASSERT_TRUE(Drain());
    // The last call, i = 999, is odd and so a Seek. Its offset counts from the player's position,
    // 10000000, not from the target 998 that was waiting, which gives 10000999.
    EXPECT_EQ(player.ran, std::vector<std::string>{"seek " + std::to_string(10000000 + 999)});

    player.ran.clear();
    int refused = 0;
    // Next commands do not replace one another. With no turn of the event loop in between, the
    // first kMostWaiting are queued and each one after that is refused.
    for (int i = 0; i < 100; ++i)
        if (Outcome(calls.Answer(PlayerCall(QStringLiteral("Next")))) ==
            "org.freedesktop.DBus.Error.LimitsExceeded")
            ++refused;
    EXPECT_EQ(refused, 100 - int(MprisCommandQueue::kMostWaiting));
    QTimer ui;
    QObject::connect(&ui, &QTimer::timeout, [this] {
        // Notes at most one "ui" after each command, however often the timer fires, so two
        // adjacent "next" entries would mean that the loop had no turn between them.
        if (!player.ran.empty() && player.ran.back() != "ui")
            player.ran.push_back("ui");
    });
    // A timer of zero interval fires whenever the event loop gets a turn.
    ui.start(0);
    ASSERT_TRUE(Drain());
    ui.stop();
    std::vector<std::string> turns;
    for (size_t i = 0; i < MprisCommandQueue::kMostWaiting; ++i)
        turns.insert(turns.end(), {"next", "ui"});
    // Drain may return before or after the timer has fired following the last command, so a final
    // "ui" is left out of the expected list and the resize cuts it from the recorded one.
    turns.pop_back();
    player.ran.resize(std::min(player.ran.size(), turns.size()));
    EXPECT_EQ(player.ran, turns);
}

// Commands that arrive while a box is open are refused, reads still answer, and a command that
// was waiting runs only after the box has closed: boxes never stack up.
TEST_F(HostileMprisClient, WhileABoxIsOpenCommandsAreRefusedAndNothingRunsInside) {
    const QString file = QStringLiteral("file://" YARVIK_SOURCE_DIR "/CMakeLists.txt");
    // open counts the boxes showing now, deepest the most at one time. A command run from inside a
    // box would fail, open a second box and raise deepest to 2.
    int open = 0;
    int deepest = 0;
    std::vector<std::string> inside;
    // Stands in for the time a box is on the screen. It collects four outcomes for each box: three
    // commands, then one read.
    dialogs.whileOpen = [&] {
        deepest = std::max(deepest, ++open);
        EXPECT_TRUE(ModalOpen());
        inside.push_back(Outcome(calls.Answer(PlayerCall(QStringLiteral("OpenUri"), {file}))));
        inside.push_back(Outcome(calls.Answer(PlayerCall(QStringLiteral("Play")))));
        inside.push_back(Outcome(calls.Answer(SetCall(QStringLiteral("Volume"), 0.5))));
        inside.push_back(Outcome(calls.Answer(GetCall(QStringLiteral("PlaybackStatus")))));
        // The box's own event loop, for a few frames: nothing that waits may run in it.
        QTest::qWait(5 * MprisCommandQueue::kFrameMs);
        --open;
    };
    // All three are accepted and waiting before the first runs. Each then throws in OpenFile and
    // opens a box, so the second and third are waiting while the first box is open.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Outcome(calls.Answer(PlayerCall(QStringLiteral("OpenUri"), {file}))), "");
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(ModalOpen());
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(player.ran, (std::vector<std::string>{"open", "open", "open"}));
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[0].text, "Cannot play the file.");
    const std::string refused = "org.freedesktop.DBus.Error.Failed";
    std::vector<std::string> each = {refused, refused, refused, ""};
    std::vector<std::string> all;
    // Three boxes with four outcomes each make the twelve entries expected in inside.
    for (int i = 0; i < 3; ++i)
        all.insert(all.end(), each.begin(), each.end());
    EXPECT_EQ(inside, all);
}

TEST_F(HostileMprisClient, ReadsAnswerWithTheirDeclaredTypes) {
    const QDBusMessage all = calls.Answer(Call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                               QStringLiteral("GetAll"), {kPlayer}));
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
    // GetAll replies with one argument, a map from property name to plain value.
    const QVariantMap values = all.arguments().value(0).toMap();
    // A selection of the 15 properties, with the type a client is to receive for each. Position
    // has to be a 64-bit integer, not a double or an int.
    const struct {
        const char* name;
        QMetaType type;
    } Cases[] = {
        {"PlaybackStatus", QMetaType::fromType<QString>()},
        {"LoopStatus", QMetaType::fromType<QString>()},
        {"Shuffle", QMetaType::fromType<bool>()},
        {"Volume", QMetaType::fromType<double>()},
        {"Rate", QMetaType::fromType<double>()},
        {"Position", QMetaType::fromType<qlonglong>()},
        {"Metadata", QMetaType::fromType<QVariantMap>()},
        {"CanSeek", QMetaType::fromType<bool>()},
        {"CanControl", QMetaType::fromType<bool>()},
    };
    EXPECT_EQ(values.size(), 15);
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values.value(QString::fromLatin1(c.name)).metaType(), c.type);
        const QDBusMessage one = calls.Answer(GetCall(QString::fromLatin1(c.name)));
        ASSERT_EQ(one.type(), QDBusMessage::ReplyMessage);
        // Get wraps its value in a QDBusVariant, unlike the map's values above, so it is unwrapped
        // before the types are compared.
        EXPECT_EQ(one.arguments().value(0).value<QDBusVariant>().variant().metaType(), c.type);
    }
    EXPECT_EQ(values.value("Position").toLongLong(), 10000000);
}

} // namespace
