/*
 * Builds the small window of mini mode and connects its events. The constructor sets the form's
 * look, places three labels through MakeLabel, then binds label clicks, mouse and keys to the
 * form's methods. The mouse methods pass on to WindowDrag, which moves the window because it has
 * no frame to grab.
 */
#include "ui/Unit5.h"

#include "platform/forms/Application.h"
#include "platform/forms/Fonts.h"
#include "ui/ScreenReaderViews.h"

TForm5* Form5 = nullptr;

namespace {

TLabel* MakeLabel(TForm5* form, int left, int top, const QString& caption, const QColor& color) {
    auto* label = new TLabel(form);
    label->SetFont(DesignFace("Verdana", 8, true));
    label->SetFontColor(color);
    label->SetCaption(caption);
    label->SetPlace(left, top);
    return label;
}

} // namespace

// The design of the mini window: black, translucent, frameless, three labels.
TForm5::TForm5() : TForm("Form5", TBorderStyle::bsNone, "Form5") {
    // It stands in for the main window, under the application's title as that one is.
    Application->ShowTitleOn(this);
    KeyPreview = true;
    SetClientSize(121, 36);
    SetColor(Qt::black);
    // About 51 percent opaque, so what lies behind shows through.
    SetOpacity(130.0 / 255.0);
    move(752, 559);
    Label1 = MakeLabel(this, 59, 16, "", QColor(0, 255, 0));
    Label2 = MakeLabel(this, 16, 2, "Maximize", Qt::red);
    Label3 = MakeLabel(this, 80, 2, "Close", Qt::red);

    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    // Bound on the form itself, so the grip is in the window's own pixels.
    OnMouseDown = [this](TMouseButton b, int x, int y) { FormMouseDown(b, x, y); };
    OnMouseMove = [this](int x, int y) { FormMouseMove(x, y); };
    OnMouseUp = [this](TMouseButton b, int x, int y) { FormMouseUp(b, x, y); };
    OnKeyDown = [this](unsigned short key) { FormKeyDown(key); };
    OnKeyUp = [this](unsigned short key) { FormKeyUp(key); };
    DescribeForScreenReader(*this);
}
