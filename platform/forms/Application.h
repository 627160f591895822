#pragma once
// The application object: its title (the caption of every message box), the message loop, the
// request to terminate, and the default error display. Used on the UI thread only.
#include <QString>
#include <exception>

class TApplication {
  public:
    QString Title;

    // Runs the message loop until Terminate or the main form closes; returns the exit code.
    int Run();
    // Ends the message loop once the current handler has returned.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The default error display: a modal box with the error icon, captioned with Title, showing
    // the error's text with a full stop added when its last character sorts after ".".
    void ShowException(const std::exception& error);

  private:
    bool terminated_ = false;
};

extern TApplication* Application;

// The text that the default error display shows for a message.
QString ErrorDisplayText(const QString& message);
