#pragma once
// What a screen reader is told of a window: its name, and the controls it lists, in reading
// order, each as the kind of control a user knows (a push button, a toggle, a slider, a text,
// a list). Controls left out of the list are left out of what the reader shows. Every
// action a reader asks for is answered at once and then runs, through the dispatcher, the
// handler that the control's own click, drag or double-click runs. Nothing here changes what
// the windows show; while no reader listens, nothing is asked. UI thread only.
#include <QString>
#include <functional>

class QWidget;
class TControl;
class TForm;
class TLabel;
class TListBox;

// A thumb that moves up and down its track as a slider. Its value runs from 0 to Maximum();
// TopAtMinimum and TopAtMaximum are the thumb's Top at the two ends, one place per pixel.
struct TThumbTrack {
    int TopAtMinimum = 0;
    int TopAtMaximum = 0;
    std::function<int()> Value;
    std::function<int()> Maximum;
};

// The rows of a list as a reader shows them: the row marked (-1 for none) and what its mark
// is called.
struct TListMark {
    std::function<int()> Row;
    QString Said;
};

class TScreenReaderView {
  public:
    // The view of the form, named as the reader calls it.
    TScreenReaderView(TForm* form, const QString& name);

    // A label that acts as a button, named by its caption; pressing runs its click.
    TScreenReaderView& Button(TLabel* label);
    // A label that acts as a toggle, shown as a check box: on() tells whether it is checked;
    // pressing or toggling it runs its click.
    TScreenReaderView& Toggle(TLabel* label, std::function<bool()> on);
    // A label read as text: its caption, or text() when given; what it shows is the description.
    TScreenReaderView& Text(TLabel* label, const QString& description,
                            std::function<QString()> text = {});
    // A thumb as a slider; setting its value drags the thumb to the nearest place.
    TScreenReaderView& Slider(TControl* thumb, const QString& name, TThumbTrack track);
    // A list whose rows are its items; activating an item selects its row and double-clicks it.
    TScreenReaderView& List(TListBox* list, const QString& name, TListMark mark);
    // A control (an area with a double-click) with one named action that runs its double-click.
    TScreenReaderView& Area(TControl* area, const QString& name, const QString& action);
    // A widget that carries its own accessible view (a read-only text).
    TScreenReaderView& Widget(QWidget* widget);

  private:
    TForm* form_;
};
