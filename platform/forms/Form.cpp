#include "platform/forms/Form.h"

#include "platform/forms/AccessibleViews.h"
#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/DevicePixelPointer.h"
#include "platform/forms/DeviceRegion.h"
#include "platform/forms/Dispatcher.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/forms/X11Compositing.h"
#include "platform/forms/X11Window.h"
#include "platform/forms/X11WindowRole.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

// Sends each key event to the key preview of its form before the focused control sees it.
class KeyPreviewFilter : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        QWidget* widget = static_cast<QWidget*>(watched);
        TForm* form = qobject_cast<TForm*>(widget->window());
        if (!form)
            return false;
        QWidget* focus = QApplication::focusWidget();
        const bool firstReceiver = widget == focus || (!focus && widget == form);
        if (firstReceiver)
            form->PreviewKey(*static_cast<QKeyEvent*>(event));
        return false;
    }
};

// One filter for the application, which owns it: it goes with the application, and an
// application made after it gets its own.
void InstallKeyPreview() {
    static QPointer<KeyPreviewFilter> filter;
    if (filter)
        return;
    filter = new KeyPreviewFilter(qApp);
    qApp->installEventFilter(filter);
}

Qt::WindowFlags FlagsFor(TBorderStyle border) {
    Qt::WindowFlags flags = Qt::Window;
    if (border == TBorderStyle::bsNone)
        flags |= Qt::FramelessWindowHint;
    else
        // An ordinary window (not a dialog, which some window managers list on the taskbar
        // whatever its state when it has no parent window) with a caption and a close button
        // only, which Qt asks the window manager for in the _MOTIF_WM_HINTS functions as well.
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    return flags;
}

} // namespace

TForm::TForm(const QString& caption, TBorderStyle border, const char* name) : QWidget(nullptr) {
    InstallAccessibleViews();
    setObjectName(QLatin1String(name));
    setWindowFlags(FlagsFor(border));
    setWindowTitle(caption);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    InstallKeyPreview();
    InstallDevicePixelPointer();
}

void TForm::SetBorderStyle(TBorderStyle border) {
    setWindowFlags(FlagsFor(border));
    if (HasNativeWindow())
        SetSkipTaskbar(this);
}

void TForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TForm::SetCursorSlot(int slot) {
    setCursor(Screen->Cursors(slot));
}

void TForm::SetVisible(bool visible) {
    const bool mapping = visible && !isVisible();
    setVisible(visible);
    if (mapping)
        KeepSkipTaskbar(this);
}

void TForm::Show() {
    const bool mapping = !isVisible();
    show();
    raise();
    activateWindow();
    if (mapping)
        KeepSkipTaskbar(this);
    // Minimized: Qt sees nothing to show, and puts off its activation until a map that does not
    // come, so the window manager is asked to restore the window and bring it to the front.
    if (isMinimized())
        ActivateWindow(this);
}

void TForm::Close() {
    if (mainForm_) {
        Application->Terminate();
        return;
    }
    hide();
}

void TForm::SetRegion(const QRegion& region, const QRegion& region2x) {
    region_ = region;
    region2x_ = region2x;
    // Where a compositor may ignore the shapes, the cut-away pixels are also left transparent.
    if (!region.isEmpty() && !HasNativeWindow() && TranslucentWindowsAvailable())
        setAttribute(Qt::WA_TranslucentBackground);
    setMask(region);
    if (HasNativeWindow())
        ApplyShape();
}

void TForm::DressNativeWindow() {
    if (!region_.isEmpty())
        ApplyShape();
    if (followedWindow_ != windowHandle()) {
        followedWindow_ = windowHandle();
        connect(followedWindow_, &QWindow::screenChanged, this, [this] { ApplyShape(); });
    }
}

// Qt scales the mask itself, rectangle by rectangle, which at fractional ratios leaves seams;
// the shapes set here replace it with the outline in the screen's own pixels.
void TForm::ApplyShape() {
    SetWindowShape(this, DeviceRegion(region_, region2x_, devicePixelRatioF()));
}

void TForm::SetOpacity(double opacity) {
    setWindowOpacity(opacity);
}

void TForm::SetWindowState(TWindowState state) {
    if (state == state_)
        return;
    if (state_ == TWindowState::wsNormal)
        normalGeometry_ = QRect(pos(), size());
    switch (state) {
    case TWindowState::wsMaximized: {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = s->geometry();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        move(area.topLeft());
        resize(area.size());
        if (isMinimized())
            showNormal();
        break;
    }
    case TWindowState::wsNormal:
        if (isMinimized())
            showNormal();
        move(normalGeometry_.topLeft());
        resize(normalGeometry_.size());
        break;
    case TWindowState::wsMinimized:
        stateBeforeMinimize_ = state_;
        showMinimized();
        break;
    }
    state_ = state;
}

void TForm::PreviewKey(QKeyEvent& event) {
    if (!KeyPreview)
        return;
    const unsigned short key = VirtualKeyOf(event);
    if (event.type() == QEvent::KeyPress) {
        Dispatch([&] {
            if (OnKeyDown)
                OnKeyDown(key);
        });
    } else if (!event.isAutoRepeat()) {
        Dispatch([&] {
            if (OnKeyUp)
                OnKeyUp(key);
        });
    }
}

// A minimized window restored from outside (the window manager, or a Show) is back in the
// state it had before it was minimized.
void TForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && state_ == TWindowState::wsMinimized &&
        !isMinimized())
        state_ = stateBeforeMinimize_;
    QWidget::changeEvent(event);
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange) {
        dressed_ = false;
        SetWindowRole(this, objectName().toLatin1());
    }
    return QWidget::event(event);
}

// Comes before the native window is mapped, once Qt has made it and put its own mask on it.
void TForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && windowHandle()) {
        SetSkipTaskbar(this);
        if (!isMinimized())
            SetMapNormal(this);
    }
    if (!dressed_ && windowHandle()) {
        dressed_ = true;
        DressNativeWindow();
    }
    if (!event->spontaneous())
        Dispatch(OnShow);
}

void TForm::closeEvent(QCloseEvent* event) {
    // A close from the window manager (the frame's close button) only hides the window, except
    // for the main form, whose closing ends the program without saving.
    event->ignore();
    if (mainForm_)
        Application->Terminate();
    else
        hide();
}

void TForm::wheelEvent(QWheelEvent* event) {
    wheelRest_ += event->angleDelta().y();
    while (wheelRest_ >= 120) {
        wheelRest_ -= 120;
        Dispatch(OnMouseWheelUp);
    }
    while (wheelRest_ <= -120) {
        wheelRest_ += 120;
        Dispatch(OnMouseWheelDown);
    }
}

void TForm::mousePressEvent(QMouseEvent* event) {
    RunMouseDown(*event, event->position().toPoint());
}

void TForm::mouseMoveEvent(QMouseEvent* event) {
    RunMouseMove(*event, event->position().toPoint());
}

void TForm::mouseReleaseEvent(QMouseEvent* event) {
    RunMouseUp(*event, event->position().toPoint());
}

void TForm::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void TForm::dragEnterEvent(QDragEnterEvent* event) {
    AnswerFileDrag(*event, bool(OnFilesDrop));
}

void TForm::dragMoveEvent(QDragMoveEvent* event) {
    AnswerFileDrag(*event, bool(OnFilesDrop));
}

void TForm::dropEvent(QDropEvent* event) {
    TakeFileDrop(*event, *this, OnFilesDrop);
}
