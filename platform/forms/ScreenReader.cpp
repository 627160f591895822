/*
 * Builds the description of a window as child objects of its widgets. The constructor describes
 * the form; each later call describes one control, fills in the fields its kind needs and ends in
 * Widget, which appends the control to the form's list. The order of the calls is therefore the
 * reading order, and returning the view lets them be chained.
 */
#include "platform/forms/ScreenReader.h"

#include "platform/forms/AccessibleDescription.h"
#include "platform/forms/AccessibleViews.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

TAccessibleDescription::TAccessibleDescription(QWidget* owner, TAccessibleKind kind)
    : QObject(owner), Kind(kind) {
    setObjectName(QStringLiteral("accessible description"));
}

TAccessibleDescription* DescriptionOf(const QObject* widget) {
    // Only direct children are searched, otherwise a form without a description would be given
    // that of a control inside it.
    return widget
               ? widget->findChild<TAccessibleDescription*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

namespace {

TAccessibleDescription* Describe(QWidget* widget, TAccessibleKind kind) {
    TAccessibleDescription* description = DescriptionOf(widget);
    if (!description)
        description = new TAccessibleDescription(widget, kind);
    // A description that already exists is reused, so describing a widget again changes its kind
    // and leaves a single description.
    description->Kind = kind;
    return description;
}

} // namespace

TScreenReaderView::TScreenReaderView(TForm* form, const QString& name) : form_(form) {
    Describe(form, TAccessibleKind::Window)->Name = name;
}

TScreenReaderView& TScreenReaderView::Widget(QWidget* widget) {
    // Relies on the constructor having described the form.
    DescriptionOf(form_)->Controls.append(widget);
    return *this;
}

TScreenReaderView& TScreenReaderView::Button(TLabel* label) {
    Describe(label, TAccessibleKind::Button);
    return Widget(label);
}

TScreenReaderView& TScreenReaderView::Toggle(TLabel* label, std::function<bool()> on) {
    TAccessibleDescription* description = Describe(label, TAccessibleKind::Toggle);
    description->On = std::move(on);
    // The function is called here at once, so it must not be empty and what it reads must already
    // exist. The call goes through the member because the parameter has been moved from.
    description->ToldOn = description->On();
    return Widget(label);
}

TScreenReaderView& TScreenReaderView::Text(TLabel* label, const QString& description,
                                           std::function<QString()> text) {
    TAccessibleDescription* d = Describe(label, TAccessibleKind::Text);
    d->Description = description;
    // May stay empty, unlike a toggle's function, as it is not called here.
    d->Words = std::move(text);
    return Widget(label);
}

TScreenReaderView& TScreenReaderView::Slider(TControl* thumb, const QString& name,
                                             TThumbTrack track) {
    TAccessibleDescription* description = Describe(thumb, TAccessibleKind::Slider);
    description->Name = name;
    description->Track = std::move(track);
    WatchThumb(thumb);
    return Widget(thumb);
}

TScreenReaderView& TScreenReaderView::List(TListBox* list, const QString& name, TListMark mark) {
    TAccessibleDescription* description = Describe(list, TAccessibleKind::List);
    description->Name = name;
    description->Mark = std::move(mark);
    // Row is likewise called during this call, so it must be set; the mark and the selection of
    // this moment are the starting values.
    description->ToldMark = description->Mark.Row();
    description->ToldSelected = list->ItemIndex();
    return Widget(list);
}

TScreenReaderView& TScreenReaderView::Area(TControl* area, const QString& name,
                                           const QString& action) {
    TAccessibleDescription* description = Describe(area, TAccessibleKind::Area);
    description->Name = name;
    description->Action = action;
    return Widget(area);
}
