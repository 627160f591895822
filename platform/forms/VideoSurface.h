#pragma once
// A widget that draws a VideoDisplay: the latest frame scaled into the display rectangle. A
// subclass paints its own background in paintEvent and then calls PaintVideo; the base class
// alone paints only the video, and while a frame covers the whole widget it is opaque, so the
// parent is not painted beneath each frame.
// On X11 the display offers a direct output instead: an X window of the surface's own over the
// display rectangle, which the decoding thread fills, so frames never pass through this widget
// or Qt's backing store; the surface keeps that window's place, size and visibility in step
// with its own. Elsewhere (the offscreen platform) frames come through ShowFrame and are
// painted here. UI thread only.
#include "platform/VideoDisplay.h"

#include <QWidget>
#include <memory>

class QPainter;
class QSocketNotifier;
class X11VideoWindow;

class VideoSurface : public QWidget {
    Q_OBJECT
  public:
    explicit VideoSurface(QWidget* parent = nullptr);
    ~VideoSurface() override;
    // What the media device shows here.
    VideoDisplay* Video() { return &video_; }

  protected:
    // Draws the latest frame scaled into the display rectangle; nothing without a frame.
    void PaintVideo(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // The display rectangle, or the whole widget when none is set.
    QRect Target() const;
    void UpdateCover();
    void OnChanged(bool layoutChanged);
    std::shared_ptr<DirectVideoOutput> MakeWindow();
    // Tells the X window where the display rectangle and the widget lie in device pixels.
    void PlaceWindow();

    VideoDisplay video_;
    std::shared_ptr<X11VideoWindow> window_;
    QSocketNotifier* windowEvents_ = nullptr;
};
