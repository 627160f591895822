#pragma once
// A top-level window of the program. Left and Top are its screen position; the client area is
// the widget. Showing brings it to the front; Close hides it (the main form's Close ends the
// program). With KeyPreview on, the form's key handlers see every key before the focused
// control, which then handles the key as well; auto-repeat runs OnKeyDown again, and OnKeyUp
// comes once, at the real release. Every window carries the X11 skip-taskbar state at every
// showing, put on before it is mapped and asked of the window manager again once it is. The
// native window is made when the form is first shown (or its id is first asked for), not
// before; the shapes are put on it as it is first shown, before it is mapped.
#include "platform/forms/Events.h"
#include "platform/forms/FileDrop.h"
#include "platform/forms/MouseHandlers.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

enum class TBorderStyle { bsNone, bsDialog };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public QWidget, public TMouseHandlers {
    Q_OBJECT
  public:
    // The name is the window's instance name, also its X11 window role, by which window manager
    // rules and scripts can tell the windows apart whatever their titles.
    TForm(const QString& caption, TBorderStyle border, const char* name = "");

    int Left() const { return frameGeometry().x(); }
    int Width() const { return width(); }
    int Top() const { return frameGeometry().y(); }
    void SetLeft(int left) { move(left, Top()); }
    void SetTop(int top) { move(Left(), top); }
    // Frame or none; set before the window is first shown.
    void SetBorderStyle(TBorderStyle border);
    void SetClientSize(int width, int height);
    void SetColor(const QColor& color);
    void SetCursorSlot(int slot);

    bool Showing() const { return isVisible(); }
    // Makes the window visible without raising it.
    void SetVisible(bool visible);
    // Makes it visible and brings it to the front, restoring it when it is minimized.
    void Show();
    // Hides the window; for the main form, ends the program.
    void Close();
    void SetMainForm(bool main) { mainForm_ = main; }

    // The window region in window pixels: pixels outside it are neither drawn nor take the mouse.
    // region2x, when not empty, is the same outline in the pixels of the window's picture drawn
    // at twice the size; above one device pixel per window pixel the X shapes follow it. The
    // shapes are set in device pixels, and again when the window moves to a screen of another
    // ratio. Set before the first showing on a screen with translucent windows, the window is
    // also drawn transparent outside the region (its key-coloured picture pixels included).
    void SetRegion(const QRegion& region, const QRegion& region2x = QRegion());
    void SetOpacity(double opacity);

    TWindowState WindowState() const { return state_; }
    // Maximized fills the screen that the window is on (also without a window manager); normal
    // brings back the last normal geometry.
    void SetWindowState(TWindowState state);

    bool KeyPreview = false;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnShow;
    TNotifyEvent OnMouseWheelUp;
    TNotifyEvent OnMouseWheelDown;
    // Local files dropped on the form; while it is not set, the form takes no drops.
    TFilesDropEvent OnFilesDrop;

    // Runs the form's key preview for an event that reached one of its widgets first.
    void PreviewKey(QKeyEvent& event);

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Puts the shapes on the native window.
    void DressNativeWindow();
    bool HasNativeWindow() const { return testAttribute(Qt::WA_WState_Created); }
    void ApplyShape();

    bool mainForm_ = false;
    QRegion region_;
    QRegion region2x_;
    bool dressed_ = false;             // the native window has the shapes
    QPointer<QWindow> followedWindow_; // whose moves to another screen set the shapes again
    TWindowState state_ = TWindowState::wsNormal;
    TWindowState stateBeforeMinimize_ = TWindowState::wsNormal;
    QRect normalGeometry_;
    int wheelRest_ = 0;
};
