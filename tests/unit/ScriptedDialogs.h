#pragma once
// Dialogs that answer from a script: queued file choices (an empty entry cancels) and a record
// of every message box shown.
#include "platform/forms/Dialogs.h"

#include <deque>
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

    void MessageBox(const QString& caption, const QString& text, TMsgIcon icon) override {
        boxes.push_back({caption, text, icon});
    }
    bool OpenFiles(const TFileDialogSpec& spec, QList<QByteArray>& chosen) override {
        asked.push_back(spec);
        if (openAnswers.empty())
            return false;
        chosen = openAnswers.front();
        openAnswers.pop_front();
        return !chosen.isEmpty();
    }
    bool SaveFile(const TFileDialogSpec& spec, QByteArray& chosen) override {
        asked.push_back(spec);
        if (saveAnswers.empty())
            return false;
        chosen = saveAnswers.front();
        saveAnswers.pop_front();
        return !chosen.isEmpty();
    }
};
