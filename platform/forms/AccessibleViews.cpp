#include "platform/forms/AccessibleViews.h"

#include "platform/forms/AccessibleDescription.h"
#include "platform/forms/AccessibleNotice.h"
#include "platform/forms/Control.h"
#include "platform/forms/Dispatcher.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Runs the work once the reader's request has been answered (a handler may open a modal box,
// which must not hold the reader's call), unless the widget has gone meanwhile.
void RunLater(QWidget* widget, std::function<void()> work) {
    QTimer::singleShot(0, widget, std::move(work));
}

// A form, named as the reader calls it, whose children are its described controls in reading
// order. A form without a description is shown as Qt shows any window.
class TFormView : public QAccessibleWidget {
  public:
    explicit TFormView(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        const TAccessibleDescription* d = DescriptionOf(widget());
        if (d && t == QAccessible::Name)
            return d->Name;
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        const TAccessibleDescription* d = DescriptionOf(widget());
        return d ? static_cast<int>(Controls(*d).size()) : QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        const TAccessibleDescription* d = DescriptionOf(widget());
        if (!d)
            return QAccessibleWidget::child(index);
        const std::vector<QWidget*> controls = Controls(*d);
        return index >= 0 && index < static_cast<int>(controls.size())
                   ? QAccessible::queryAccessibleInterface(controls[static_cast<size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const TAccessibleDescription* d = DescriptionOf(widget());
        if (!d)
            return QAccessibleWidget::indexOfChild(child);
        const std::vector<QWidget*> controls = Controls(*d);
        const auto it =
            std::find(controls.begin(), controls.end(), child ? child->object() : nullptr);
        return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
    }
    // The described control that holds the widget under the point (screen pixels).
    QAccessibleInterface* childAt(int x, int y) const override {
        const TAccessibleDescription* d = DescriptionOf(widget());
        if (!d)
            return QAccessibleWidget::childAt(x, y);
        const std::vector<QWidget*> controls = Controls(*d);
        for (QWidget* w = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y))); w;
             w = w->parentWidget()) {
            if (std::find(controls.begin(), controls.end(), w) != controls.end())
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }

  private:
    static std::vector<QWidget*> Controls(const TAccessibleDescription& d) {
        std::vector<QWidget*> controls;
        for (const QPointer<QWidget>& w : d.Controls) {
            if (w)
                controls.push_back(w);
        }
        return controls;
    }
};

// A control as the kind its description names: a button or a toggle button pressed as its
// click, a text, a slider dragged to a value, an area with one action. One without a
// description is shown as Qt shows any widget.
class TControlView : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit TControlView(TControl* control) : QAccessibleWidget(control) {}

    TControl* Control() const { return static_cast<TControl*>(widget()); }
    const TAccessibleDescription* Description() const { return DescriptionOf(widget()); }

    QAccessible::Role role() const override {
        const TAccessibleDescription* d = Description();
        if (!d)
            return QAccessibleWidget::role();
        switch (d->Kind) {
        case TAccessibleKind::Button:
            return QAccessible::Button;
        // As Qt shows its own buttons that stay pressed: the desktop's bridge has no toggle
        // button, and a reader says the checked state of a check box, not of a push button.
        case TAccessibleKind::Toggle:
            return QAccessible::CheckBox;
        case TAccessibleKind::Text:
            return QAccessible::StaticText;
        case TAccessibleKind::Slider:
            return QAccessible::Slider;
        case TAccessibleKind::Area:
            return QAccessible::Canvas;
        default:
            return QAccessibleWidget::role();
        }
    }
    QString text(QAccessible::Text t) const override {
        const TAccessibleDescription* d = Description();
        if (!d)
            return QAccessibleWidget::text(t);
        const QString name = Name(*d);
        if (t == QAccessible::Name)
            return name;
        if (t == QAccessible::Description) {
            // The hint, unless it only repeats the name.
            const QString said = d->Description.isEmpty() ? widget()->toolTip() : d->Description;
            return said == name ? QString() : said;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const TAccessibleDescription* d = Description();
        if (d && d->Kind == TAccessibleKind::Toggle) {
            s.checkable = true;
            s.checked = d->On();
        }
        return s;
    }
    // A described control has no parts of its own (the video panel's surface is the panel's).
    int childCount() const override { return Description() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        return Description() ? nullptr : QAccessibleWidget::child(index);
    }
    // A described control belongs to its window, whatever panel it lies on.
    QAccessibleInterface* parent() const override {
        if (Description() && DescriptionOf(widget()->window()))
            return QAccessible::queryAccessibleInterface(widget()->window());
        return QAccessibleWidget::parent();
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        const TAccessibleDescription* d = Description();
        if (t == QAccessible::ValueInterface && d && d->Kind == TAccessibleKind::Slider)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override {
        const TAccessibleDescription* d = Description();
        if (!d)
            return QAccessibleWidget::actionNames();
        if (d->Kind == TAccessibleKind::Button)
            return {pressAction()};
        if (d->Kind == TAccessibleKind::Toggle)
            return {pressAction(), toggleAction()};
        if (d->Kind == TAccessibleKind::Area)
            return {d->Action};
        return {};
    }
    QString localizedActionDescription(const QString& action) const override {
        const TAccessibleDescription* d = Description();
        if (d && (action == pressAction() || action == toggleAction()))
            return QStringLiteral("Clicks %1").arg(Name(*d));
        return QAccessibleWidget::localizedActionDescription(action);
    }
    void doAction(const QString& action) override {
        const TAccessibleDescription* d = Description();
        if (!d)
            return QAccessibleWidget::doAction(action);
        TControl* control = Control();
        const bool click = action == pressAction() ||
                           (action == toggleAction() && d->Kind == TAccessibleKind::Toggle);
        if (click && (d->Kind == TAccessibleKind::Button || d->Kind == TAccessibleKind::Toggle))
            RunLater(control, [control] { Dispatch(control->OnClick); });
        else if (d->Kind == TAccessibleKind::Area && action == d->Action)
            RunLater(control, [control] { Dispatch(control->OnDblClick); });
    }

    QVariant currentValue() const override { return Description()->Track.Value(); }
    QVariant maximumValue() const override { return Description()->Track.Maximum(); }
    QVariant minimumValue() const override { return 0; }
    // One place of the thumb.
    QVariant minimumStepSize() const override {
        const TThumbTrack& track = Description()->Track;
        return static_cast<double>(track.Maximum()) /
               std::max(1, std::abs(track.TopAtMaximum - track.TopAtMinimum));
    }
    // Drags the thumb from where it stands to the place nearest the value, as the mouse would:
    // a left press at its top edge, one move, the release.
    void setCurrentValue(const QVariant& value) override {
        const TThumbTrack& track = Description()->Track;
        const int maximum = track.Maximum();
        const double share = maximum > 0 ? std::clamp(value.toDouble() / maximum, 0.0, 1.0) : 0.0;
        const int place =
            track.TopAtMinimum +
            static_cast<int>(std::lround(share * (track.TopAtMaximum - track.TopAtMinimum)));
        TControl* thumb = Control();
        RunLater(thumb, [thumb, place] {
            Dispatch([thumb] {
                if (thumb->OnMouseDown)
                    thumb->OnMouseDown(TMouseButton::mbLeft, 0, 0);
            });
            Dispatch([thumb, place] {
                if (thumb->OnMouseMove)
                    thumb->OnMouseMove(0, place - thumb->Top());
            });
            Dispatch([thumb] {
                if (thumb->OnMouseUp)
                    thumb->OnMouseUp(TMouseButton::mbLeft, 0, 0);
            });
        });
    }

  private:
    QString Name(const TAccessibleDescription& d) const {
        switch (d.Kind) {
        case TAccessibleKind::Button:
        case TAccessibleKind::Toggle:
            return static_cast<TLabel*>(widget())->Caption();
        case TAccessibleKind::Text:
            return d.Words ? d.Words() : static_cast<TLabel*>(widget())->Caption();
        default:
            return d.Name;
        }
    }
};

class TListView;

// One row of a described list: named by its text, selected while it is the list's selected
// row, described by the list's mark, and played as a double-click on it plays it.
class TRowView : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    TRowView(TListBox* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && row_ < list_->Items.Count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromUtf8(list_->Items.View(row_));
        if (t == QAccessible::Description) {
            const TAccessibleDescription* d = DescriptionOf(list_);
            return d && d->Mark.Row && d->Mark.Row() == row_ ? d->Mark.Said : QString();
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The row's place on the screen; the list may stand far above its panel.
    QRect rect() const override {
        const int64_t top = list_->Top() + int64_t{row_} * list_->ItemHeight();
        const int y = static_cast<int>(std::clamp<int64_t>(top, std::numeric_limits<int>::min() / 2,
                                                           std::numeric_limits<int>::max() / 2));
        const QPoint origin = list_->parentWidget()->mapToGlobal(QPoint(list_->x(), y));
        return {origin, QSize(list_->width(), list_->ItemHeight())};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.selected = row_ == list_->ItemIndex();
        s.focused = s.selected && list_->hasFocus();
        const QWidget* panel = list_->parentWidget();
        const QRect shown(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        s.invisible = !list_->isVisible();
        s.offscreen = !shown.intersects(rect());
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QString localizedActionDescription(const QString&) const override {
        return QStringLiteral("Plays the track");
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // The row selected as a press on it selects it, then the list's double-click.
    void doAction(const QString& action) override {
        if (action != pressAction())
            return;
        TListBox* list = list_;
        const int row = row_;
        RunLater(list, [list, row] {
            if (row >= list->Items.Count())
                return;
            if (row != list->ItemIndex()) {
                list->SetItemIndex(row);
                Dispatch(list->OnClick);
            }
            Dispatch(list->OnDblClick);
        });
    }

  private:
    QPointer<TListBox> list_;
    int row_;
};

// A described list: its rows are its children, made as the reader asks for them and dropped
// when the rows change their number.
class TListView : public QAccessibleWidget {
  public:
    explicit TListView(TListBox* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~TListView() override { DropRows(); }

    TListBox* List() const { return static_cast<TListBox*>(widget()); }
    const TAccessibleDescription* Description() const { return DescriptionOf(widget()); }

    QString text(QAccessible::Text t) const override {
        const TAccessibleDescription* d = Description();
        if (d && t == QAccessible::Name)
            return d->Name;
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* parent() const override {
        if (Description() && DescriptionOf(widget()->window()))
            return QAccessible::queryAccessibleInterface(widget()->window());
        return QAccessibleWidget::parent();
    }
    int childCount() const override {
        return Description() ? List()->Items.Count() : QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        if (!Description())
            return QAccessibleWidget::child(index);
        if (index < 0 || index >= List()->Items.Count())
            return nullptr;
        auto it = rows_.find(index);
        if (it == rows_.end())
            it = rows_.insert(
                index, QAccessible::registerAccessibleInterface(new TRowView(List(), index)));
        return QAccessible::accessibleInterface(it.value());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!Description())
            return QAccessibleWidget::indexOfChild(child);
        for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!Description())
            return QAccessibleWidget::childAt(x, y);
        const QPoint p = List()->mapFromGlobal(QPoint(x, y));
        if (!List()->rect().contains(p))
            return nullptr;
        return child(List()->RowAt(p.y() + List()->y() - List()->Top()));
    }

    // The selected row while the list has the keyboard focus, so that the reader's focus is
    // on the row.
    QAccessibleInterface* focusChild() const override {
        if (!Description())
            return QAccessibleWidget::focusChild();
        return List()->hasFocus() ? child(List()->ItemIndex()) : nullptr;
    }

    // Tells the reader of what changed since it was last told: the number of rows, the
    // selected row and the marked row.
    void Notice() {
        TAccessibleDescription* d = DescriptionOf(widget());
        const int count = List()->Items.Count();
        if (count != toldCount_) {
            // One notice that the children changed, not one for each row.
            toldCount_ = count;
            DropRows();
            SayRow(count - 1, QAccessible::ObjectCreated);
        }
        const int selected = List()->ItemIndex();
        if (selected != d->ToldSelected) {
            SayRow(d->ToldSelected, QAccessible::Selection);
            d->ToldSelected = selected;
            SayRow(selected, QAccessible::Selection);
            if (List()->hasFocus())
                SayRow(selected, QAccessible::Focus);
        }
        const int marked = d->Mark.Row ? d->Mark.Row() : -1;
        if (marked != d->ToldMark) {
            SayRow(d->ToldMark, QAccessible::DescriptionChanged);
            d->ToldMark = marked;
            SayRow(marked, QAccessible::DescriptionChanged);
        }
    }

  private:
    void SayRow(int row, QAccessible::Event what) {
        if (QAccessibleInterface* view = child(row)) {
            QAccessibleEvent event(view, what);
            QAccessible::updateAccessibility(&event);
        }
    }
    void DropRows() const {
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }
    mutable QHash<int, QAccessible::Id> rows_;
    int toldCount_ = -1;
};

// Tells the reader the slider's value as its thumb moves.
class TThumbWatch : public QObject {
  public:
    explicit TThumbWatch(QWidget* thumb) : QObject(thumb) { thumb->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move && QAccessible::isActive()) {
            if (const TAccessibleDescription* d = DescriptionOf(watched)) {
                QAccessibleValueChangeEvent change(watched, d->Track.Value());
                QAccessible::updateAccessibility(&change);
            }
        }
        return false;
    }
};

bool Listening(QWidget* widget) {
    return QAccessible::isActive() && DescriptionOf(widget);
}

} // namespace

namespace {

QAccessibleInterface* ViewFactory(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm*>(object))
        return new TFormView(form);
    if (auto* list = qobject_cast<TListBox*>(object))
        return new TListView(list);
    if (auto* control = qobject_cast<TControl*>(object))
        return new TControlView(control);
    return nullptr;
}

} // namespace

void InstallAccessibleViews() {
    static const bool installed = (QAccessible::installFactory(ViewFactory), true);
    (void)installed;
}

void WatchThumb(TControl* thumb) {
    new TThumbWatch(thumb);
}

void NoticeCaptionChanged(QWidget* label) {
    if (!Listening(label))
        return;
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void NoticeColorChanged(QWidget* label) {
    if (!Listening(label))
        return;
    TAccessibleDescription* d = DescriptionOf(label);
    if (d->Kind != TAccessibleKind::Toggle || d->On() == d->ToldOn)
        return;
    d->ToldOn = !d->ToldOn;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(label, changed);
    QAccessible::updateAccessibility(&event);
}

void NoticeSelectionChanged(TListBox* list) {
    NoticeRowsChanged(list);
}

// Told once the handler is done, which a load of many rows, appended one by one, needs.
void NoticeRowsChanged(TListBox* list) {
    if (!Listening(list) || DescriptionOf(list)->NoticePending)
        return;
    DescriptionOf(list)->NoticePending = true;
    QTimer::singleShot(0, list, [list] {
        DescriptionOf(list)->NoticePending = false;
        if (auto* view = dynamic_cast<TListView*>(QAccessible::queryAccessibleInterface(list)))
            view->Notice();
    });
}
