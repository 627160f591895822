#pragma once
// A panel: filled with its colour, with a centred caption and optional lowered bevels. It can
// fill its parent (aligned to the client). Video shown in it is drawn by a child surface that
// covers the panel and lets the mouse through to the panel; the media player is handed the
// surface's display.
#include "platform/forms/Control.h"

#include <QColor>

class QPainter;

class VideoDisplay;
class VideoSurface;

class TPanel : public TControl {
    Q_OBJECT
  public:
    explicit TPanel(QWidget* parent);

    void SetColor(const QColor& color);
    void SetCaption(const QString& caption);
    void SetCaptionFont(const QFont& font, const QColor& color);
    void SetBevelsLowered(bool lowered);
    // Keeps the panel the size of its parent.
    void SetAlignClient(bool align);
    // The surface that draws the video, and the display through which the media layer shows it.
    VideoSurface* Surface() const { return surface_; }
    VideoDisplay* Video() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PaintBevels(QPainter& painter) const;
    QColor color_ = Qt::black;
    QString caption_;
    QColor captionColor_ = Qt::black;
    bool bevels_ = false;
    bool alignClient_ = false;
    VideoSurface* surface_ = nullptr;
};
