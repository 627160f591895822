#pragma once
// Modal message boxes and file dialogs go through one interface, so that tests can script them.
// The product uses Qt's own dialogs (which keep dispatching events, so the timer ticks on while
// one is open). File names come back as bytes, exactly as the file system spells them.
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

enum class TMsgIcon { None, Error };

struct TFileDialogSpec {
    QString Title;
    QString Filter; // "Description|*.a;*.b|Other|*.c"
    bool MultiSelect = false;
};

class IDialogs {
  public:
    virtual ~IDialogs() = default;
    virtual void MessageBox(const QString& caption, const QString& text, TMsgIcon icon) = 0;
    // False when the user cancels; otherwise the chosen files in the order the dialog gives.
    virtual bool OpenFiles(const TFileDialogSpec& spec, QList<QByteArray>& chosen) = 0;
    virtual bool SaveFile(const TFileDialogSpec& spec, QByteArray& chosen) = 0;
};

// Which files a dialog with a filter shows: those whose name matches a pattern of the filter,
// without regard to case, as the dialog matches them. Built once, then matched from any one
// thread at a time.
class TFileFilter {
  public:
    explicit TFileFilter(const QString& filter);
    bool Shows(const QByteArray& path) const;

  private:
    QRegularExpression names_;
};

// The dialogs in use; each box or dialog shown through them counts as open until it returns.
IDialogs& Dialogs();
// Replaces the dialogs (tests); null restores Qt's.
void SetDialogs(IDialogs* dialogs);
// Whether a message box or file dialog is open: its event loop runs events (the tick, calls
// from the session bus) inside the handler that opened it.
bool ModalOpen();

// A plain box with an OK button and no icon, captioned with the application title.
void ShowMessage(const QString& text);

// The open dialog of a form: Execute runs it; Files and FileName hold the choice.
class TOpenDialog {
  public:
    TFileDialogSpec Spec;
    QList<QByteArray> Files;
    QByteArray FileName;
    bool Execute();
};

class TSaveDialog {
  public:
    TFileDialogSpec Spec;
    QByteArray FileName;
    bool Execute();
};
