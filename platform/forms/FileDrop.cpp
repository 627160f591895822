#include "platform/forms/FileDrop.h"

#include "platform/forms/Dispatcher.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QTimer>

namespace {

bool IsLocalHost(const QString& host) {
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The drop as a copy, when the source offers one: the player never moves or links the files.
bool OfferCopy(QDropEvent& event, const QList<QByteArray>& paths) {
    if (paths.isEmpty() || !(event.possibleActions() & Qt::CopyAction))
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

QList<QByteArray> PathsOf(const QDropEvent& event) {
    const QMimeData* data = event.mimeData();
    return data && data->hasUrls() ? LocalFilePaths(data->urls()) : QList<QByteArray>();
}

} // namespace

QList<QByteArray> LocalFilePaths(const QList<QUrl>& urls) {
    QList<QByteArray> paths;
    for (const QUrl& url : urls) {
        // The path's bytes come from its percent-encoded form, so that a name that is no valid
        // UTF-8 keeps the bytes that the file manager sent.
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (url.isValid() && url.scheme() == QLatin1String("file") && IsLocalHost(url.host()) &&
            path.startsWith('/'))
            paths << path;
    }
    return paths;
}

void AnswerFileDrag(QDropEvent& event, bool handled) {
    if (!handled || !OfferCopy(event, PathsOf(event)))
        event.ignore();
}

void TakeFileDrop(QDropEvent& event, QObject& form, const TFilesDropEvent& handler) {
    const QList<QByteArray> paths = handler ? PathsOf(event) : QList<QByteArray>();
    if (!OfferCopy(event, paths)) {
        event.ignore();
        return;
    }
    // The source waits for the drop's answer; the handler (which may walk folders or raise an
    // error box) runs after it.
    QTimer::singleShot(0, &form, [handler, paths] { Dispatch([&] { handler(paths); }); });
}
