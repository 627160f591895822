#pragma once
// The description of a form or a control that ScreenReader.h makes and the accessible views
// read: a child object of the widget it describes, so that it goes with it. A form's
// description lists its controls in reading order.
#include "platform/forms/ScreenReader.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

enum class TAccessibleKind { Window, Button, Toggle, Text, Slider, List, Area };

class TAccessibleDescription : public QObject {
    Q_OBJECT
  public:
    TAccessibleDescription(QWidget* owner, TAccessibleKind kind);

    TAccessibleKind Kind;
    // The window's, slider's, list's or area's name; a button's is its caption.
    QString Name;
    QString Description;
    // A text's words, when they are not its caption.
    std::function<QString()> Words;
    std::function<bool()> On;
    TThumbTrack Track;
    TListMark Mark;
    // An area's action.
    QString Action;
    // A window's controls in reading order.
    QList<QPointer<QWidget>> Controls;
    // What the reader was last told: a toggle's state, a list's marked and selected rows.
    bool ToldOn = false;
    int ToldMark = -1;
    int ToldSelected = -1;
    // A list's changes wait to be told once the handler that made them is done.
    bool NoticePending = false;
};

// The description that the widget carries, or null.
TAccessibleDescription* DescriptionOf(const QObject* widget);
