#pragma once
// Dialogs that answer from a script: queued file choices (an empty entry cancels) and a record
// of every message box shown. whileOpen, when set, runs inside each box and dialog, as the
// events that arrive while one is open run inside its event loop.
#include "platform/forms/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

struct ShownBox {
    QString caption;
    QString text;
    TMsgIcon icon;
};

class ScriptedDialogs : public IDialogs {
  public:
    std::deque<QList<QByteArray>> openAnswers; // empty list: the user cancels
    std::deque<QByteArray> saveAnswers;        // empty: the user cancels
    std::vector<ShownBox> boxes;
    std::vector<TFileDialogSpec> asked;
    std::function<void()> whileOpen;

    void MessageBox(const QString& caption, const QString& text, TMsgIcon icon) override {
        boxes.push_back({caption, text, icon});
        Open();
    }
    bool OpenFiles(const TFileDialogSpec& spec, QList<QByteArray>& chosen) override {
        asked.push_back(spec);
        Open();
        if (openAnswers.empty())
            return false;
        chosen = openAnswers.front();
        openAnswers.pop_front();
        return !chosen.isEmpty();
    }
    bool SaveFile(const TFileDialogSpec& spec, QByteArray& chosen) override {
        asked.push_back(spec);
        Open();
        if (saveAnswers.empty())
            return false;
        chosen = saveAnswers.front();
        saveAnswers.pop_front();
        return !chosen.isEmpty();
    }

  private:
    void Open() const {
        if (whileOpen)
            whileOpen();
    }
};
