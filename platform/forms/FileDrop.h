#pragma once
// Files dragged onto a form from a file manager (XDND on X11). A drag is answered as a copy, and
// only while it carries a local file: a file:// URL of this machine. Its other URLs are left
// out. The drop is answered at once; its handler runs afterwards, through Dispatch.
#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>

class QDropEvent;
class QObject;

// The local paths of a drop, as the file system spells them, in the drag's order.
using TFilesDropEvent = std::function<void(const QList<QByteArray>& paths)>;

// The paths of the local files among urls, in their order; the other URLs are left out.
QList<QByteArray> LocalFilePaths(const QList<QUrl>& urls);

// Accepts an entering or moving drag as a copy when a handler is set and the drag carries a
// local file; else refuses it.
void AnswerFileDrag(QDropEvent& event, bool handled);
// Takes a drop of local files and runs the handler with their paths once the drop is answered,
// unless the form that took it is gone by then.
void TakeFileDrop(QDropEvent& event, QObject& form, const TFilesDropEvent& handler);
