#pragma once
// The application object: its title (the caption of every message box, and the title that
// task switchers and window managers show for the windows that carry it), the message loop, the
// request to terminate, and the default error display. Used on the UI thread only.
#include <QPointer>
#include <QString>
#include <exception>
#include <vector>

class QWidget;

class TApplication {
  public:
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title);
    // The window's title follows the application title from now on, until the window is gone.
    void ShowTitleOn(QWidget* window);

    // Runs the message loop until Terminate or the main form closes; returns the exit code.
    int Run();
    // Ends the message loop once the current handler has returned.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The default error display: a modal box with the error icon, captioned with Title, showing
    // the error's text with a full stop added when its last character sorts after ".".
    void ShowException(const std::exception& error);

  private:
    QString title_;
    std::vector<QPointer<QWidget>> titled_;
    bool terminated_ = false;
};

extern TApplication* Application;

// The text that the default error display shows for a message.
QString ErrorDisplayText(const QString& message);
