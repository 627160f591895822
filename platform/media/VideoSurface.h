#pragma once
// A widget that shows the frames of the media device. Lives on the UI thread; the device hands
// it frames from there. A subclass paints its own background in paintEvent and then calls
// PaintVideo; the base class alone paints only the video, and while a frame covers the whole
// widget it is opaque, so the parent is not painted beneath each frame.
#include <QImage>
#include <QRect>
#include <QWidget>

class QPainter;

class VideoSurface : public QWidget {
    Q_OBJECT
  public:
    explicit VideoSurface(QWidget* parent = nullptr);
    // Replaces the shown frame with image and repaints the part of the widget that it covers.
    void ShowFrame(const QImage& image);
    // The rectangle, in this widget's pixels, that frames are scaled into; it may reach beyond
    // the widget. An empty rectangle means the whole widget.
    void SetDisplayRect(const QRect& rect);
    QRect DisplayRect() const { return displayRect_; }
    // Drops the frame, so only the background shows.
    void ClearFrame();
    bool HasFrame() const { return !frame_.isNull(); }

  protected:
    // Draws the latest frame scaled into the display rectangle; nothing without a frame.
    void PaintVideo(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The display rectangle, or the whole widget when none is set.
    QRect Target() const;
    void UpdateCover();

    QImage frame_;
    QRect displayRect_;
};
