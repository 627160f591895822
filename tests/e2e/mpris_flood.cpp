// A hostile media-control client for the end-to-end tests: sends one method call to the MPRIS2
// object of a player many times, as fast as the session bus takes them (a bounded number
// waiting for their answers at a time), then prints how the calls were answered, one line per
// outcome: "<count> ok" or "<count> <error name>". With --no-reply, every call but the last
// asks for no answer, so that nothing holds the sender back; the last one's answer is printed.
// Usage: mpris_flood [--no-reply] DEST COUNT INTERFACE.METHOD [ARG...]
//   where each ARG is int64:N, string:S or objpath:P; "int64:N+" sends N, N+1, N+2, ... in turn.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QMap>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kInFlight = 64;
constexpr int kCallTimeoutMs = 120000;

struct Flood {
    QString dest;
    QString interface;
    QString method;
    QStringList args;
    int count = 0;
    int sent = 0;
    int answered = 0;
    QMap<QString, int> outcomes;

    QVariantList Arguments(int serial) const {
        QVariantList out;
        for (const QString& arg : args) {
            const QString value = arg.section(':', 1);
            if (arg.startsWith("int64:")) {
                const bool counting = value.endsWith('+');
                const qlonglong n = (counting ? value.chopped(1) : value).toLongLong();
                out << QVariant::fromValue(qlonglong(counting ? n + serial : n));
            } else if (arg.startsWith("objpath:")) {
                out << QVariant::fromValue(QDBusObjectPath(value));
            } else {
                out << value;
            }
        }
        return out;
    }

    QDBusMessage Message() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            dest, QStringLiteral("/org/mpris/MediaPlayer2"), interface, method);
        call.setArguments(Arguments(sent++));
        return call;
    }

    void SendOne(QDBusConnection& bus) {
        const QDBusMessage call = Message();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [this, &bus, watcher] {
            const QDBusMessage reply = watcher->reply();
            ++outcomes[reply.type() == QDBusMessage::ErrorMessage ? reply.errorName()
                                                                  : QStringLiteral("ok")];
            watcher->deleteLater();
            if (++answered == count)
                QCoreApplication::quit();
            else if (sent < count)
                SendOne(bus);
        });
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: mpris_flood DEST COUNT INTERFACE.METHOD [ARG...]\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "mpris_flood: no session bus\n");
        return 2;
    }
    const bool noReply = QByteArray(argv[1]) == "--no-reply";
    const int first = noReply ? 2 : 1;
    if (argc < first + 3)
        return 2;
    Flood flood;
    flood.dest = QString::fromLocal8Bit(argv[first]);
    flood.count = std::atoi(argv[first + 1]);
    const QString member = QString::fromLocal8Bit(argv[first + 2]);
    flood.interface = member.section('.', 0, -2);
    flood.method = member.section('.', -1);
    for (int i = first + 3; i < argc; ++i)
        flood.args << QString::fromLocal8Bit(argv[i]);
    if (flood.count <= 0)
        return 2;
    if (noReply) {
        // A call sent without waiting goes out flagged as wanting no reply.
        while (flood.sent < flood.count - 1)
            bus.send(flood.Message());
        flood.answered = flood.count - 1;
    }
    for (int i = 0; i < kInFlight && flood.sent < flood.count; ++i)
        flood.SendOne(bus);
    app.exec();
    for (auto it = flood.outcomes.cbegin(); it != flood.outcomes.cend(); ++it)
        std::printf("%d %s\n", it.value(), qPrintable(it.key()));
    return 0;
}
