#include "platform/forms/Dialogs.h"

#include "platform/forms/Application.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

// The patterns of each entry of "Name|*.a;*.b|Other|*.c", entry by entry.
QList<QStringList> FilterPatterns(const QString& filter) {
    const QStringList parts = filter.split('|');
    QList<QStringList> patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts[i].split(';', Qt::SkipEmptyParts);
    return patterns;
}

// Turns "Name|*.a;*.b|Other|*.c" into Qt's "Name (*.a *.b);;Other (*.c)".
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    const QList<QStringList> patterns = FilterPatterns(filter);
    QStringList out;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        out << parts[2 * i] + " (" + patterns[i].join(' ') + ")";
    return out.join(";;");
}

// Qt's file dialog, which hides the popups it has open before it goes. The list of completions
// under the name field is a popup window of its own, which the completer shows again when a
// folder's listing arrives after the name was typed. Enter closes the dialog's window but not
// that list, which would go on holding the pointer and the keyboard until the dialog is torn
// down: the user's next click or key would go to it and be lost.
class FileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void done(int result) override {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            if (!popup->isVisible())
                break;
            popup->hide();
        }
        QFileDialog::done(result);
    }
};

class QtDialogs : public IDialogs {
  public:
    void MessageBox(const QString& caption, const QString& text, TMsgIcon icon) override {
        QMessageBox box(icon == TMsgIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                        caption, text, QMessageBox::Ok);
        box.exec();
    }

    bool OpenFiles(const TFileDialogSpec& spec, QList<QByteArray>& chosen) override {
        FileDialog dialog(nullptr, spec.Title, QString(), QtFilter(spec.Filter));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(spec.MultiSelect ? QFileDialog::ExistingFiles
                                            : QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen.clear();
        for (const QString& f : dialog.selectedFiles())
            chosen << QFile::encodeName(f);
        return !chosen.isEmpty();
    }

    bool SaveFile(const TFileDialogSpec& spec, QByteArray& chosen) override {
        FileDialog dialog(nullptr, spec.Title, QString(), QtFilter(spec.Filter));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        chosen = QFile::encodeName(dialog.selectedFiles().first());
        return true;
    }
};

QtDialogs qtDialogs;
IDialogs* current = &qtDialogs;
int openModals = 0;

// The dialogs in use, counting the boxes and dialogs open.
class CountedDialogs : public IDialogs {
  public:
    void MessageBox(const QString& caption, const QString& text, TMsgIcon icon) override {
        const Open open;
        current->MessageBox(caption, text, icon);
    }
    bool OpenFiles(const TFileDialogSpec& spec, QList<QByteArray>& chosen) override {
        const Open open;
        return current->OpenFiles(spec, chosen);
    }
    bool SaveFile(const TFileDialogSpec& spec, QByteArray& chosen) override {
        const Open open;
        return current->SaveFile(spec, chosen);
    }

  private:
    struct Open {
        Open() { ++openModals; }
        ~Open() { --openModals; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };
};

CountedDialogs countedDialogs;

} // namespace

TFileFilter::TFileFilter(const QString& filter) {
    QStringList alternatives;
    for (const QStringList& patterns : FilterPatterns(filter))
        for (const QString& pattern : patterns)
            alternatives << QRegularExpression::wildcardToRegularExpression(pattern);
    // No pattern shows no file (an empty expression would match every name).
    names_ = QRegularExpression(alternatives.isEmpty() ? QStringLiteral("(?!)")
                                                       : "(?:" + alternatives.join(")|(?:") + ")",
                                QRegularExpression::CaseInsensitiveOption);
    names_.optimize();
}

bool TFileFilter::Shows(const QByteArray& path) const {
    return names_.match(QFile::decodeName(path.mid(path.lastIndexOf('/') + 1))).hasMatch();
}

IDialogs& Dialogs() {
    return countedDialogs;
}

void SetDialogs(IDialogs* dialogs) {
    current = dialogs ? dialogs : &qtDialogs;
}

bool ModalOpen() {
    return openModals > 0;
}

void ShowMessage(const QString& text) {
    Dialogs().MessageBox(Application->Title(), text, TMsgIcon::None);
}

bool TOpenDialog::Execute() {
    QList<QByteArray> chosen;
    if (!Dialogs().OpenFiles(Spec, chosen))
        return false;
    Files = chosen;
    FileName = chosen.isEmpty() ? QByteArray() : chosen.first();
    return true;
}

bool TSaveDialog::Execute() {
    QByteArray chosen;
    if (!Dialogs().SaveFile(Spec, chosen))
        return false;
    FileName = chosen;
    return true;
}
