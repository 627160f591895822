#pragma once
// The toolkit's application object, made once by main() before any window and kept until the
// windows are gone; while it lives, Application->Run() runs its message loop. Closing the last
// window does not end the program: only Terminate does. UI thread only.
#include <QString>
#include <functional>
#include <memory>

class QApplication;

class TApplicationObject {
  public:
    TApplicationObject(int& argc, char** argv, const QString& name);
    ~TApplicationObject();
    TApplicationObject(const TApplicationObject&) = delete;
    TApplicationObject& operator=(const TApplicationObject&) = delete;

    // Runs `work` on the UI thread once the message loop has started.
    void AfterLoopStarts(std::function<void()> work);

  private:
    std::unique_ptr<QApplication> app_;
};
