// Times a drop of a folder of 20,000 files on the playlist window (offscreen platform): from the
// drop to the rows appended, and the UI thread's longest stall meanwhile, seen as the longest gap
// between the ticks of a 1 ms timer. The folder is a scratch tree of 200 albums of 100 files:
// tracks the open dialog's filter shows, tracks only their type names, and files to leave out.
#include "app/Forms.h"
#include "platform/forms/Application.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Albums = 200;
constexpr int FilesPerAlbum = 100;

// Writes the tree; returns how many of its files a drop appends.
int MakeTree(const QString& root) {
    int playable = 0;
    for (int a = 0; a < Albums; ++a) {
        const QString album = root + QString("/album %1").arg(a);
        QDir().mkpath(album);
        for (int f = 0; f < FilesPerAlbum; ++f) {
            const char* kinds[] = {".mp3", ".flac", ".txt", ".jpg"};
            const char* kind = kinds[f % 4];
            QFile file(album + QString("/%1 track").arg(f) + kind);
            if (!file.open(QIODevice::WriteOnly))
                return -1;
            if (f % 4 == 1)
                file.write("fLaC\0\0\0\x22", 8); // a FLAC stream's head
            playable += f % 4 < 2;
        }
    }
    return playable;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application->SetTitle("YarvikMP");
    CreateForms();
    Form2->Show();
    QApplication::processEvents();

    QTemporaryDir scratch;
    const int expected = MakeTree(scratch.path());
    if (expected < 0) {
        std::printf("cannot write the scratch tree\n");
        return 1;
    }

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(scratch.path())});
    const QPoint middle(Form2->width() / 2, Form2->height() / 2);
    const Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction;

    QElapsedTimer clock;
    qint64 lastTick = 0, longestStall = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });

    clock.start();
    ticker.start();
    QDragEnterEvent enter(middle, possible, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form2, &enter);
    QDropEvent drop(middle, possible, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form2, &drop);
    lastTick = clock.nsecsElapsed();
    while (Form2->ListBox3->Items.Count() < expected && clock.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 done = clock.nsecsElapsed();
    const int appended = static_cast<int>(Form2->ListBox3->Items.Count());
    longestStall = std::max(longestStall, done - lastTick);

    std::printf("folder of %d files, %d appended (of %d expected)\n", Albums * FilesPerAlbum,
                appended, expected);
    std::printf("drop to rows appended %9.1f ms\n", static_cast<double>(done) / 1e6);
    std::printf("longest UI stall      %9.1f ms\n", static_cast<double>(longestStall) / 1e6);
    DestroyForms();
    return appended == expected ? 0 : 1;
}
