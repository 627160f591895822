#pragma once
// A transparent text label: draws its caption in its font colour and nothing else, takes the
// mouse over its whole box, and, unless fixed size, sizes itself to its caption.
#include "platform/forms/Control.h"

#include <QColor>

class TLabel : public TControl {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor FontColor() const { return color_; }
    void SetFontColor(const QColor& color);
    void SetFont(const QFont& font);
    // Fixed-size labels keep the box they are given.
    void SetAutoSize(bool autoSize);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Fit();
    QString caption_;
    QColor color_ = Qt::black;
    bool autoSize_ = true;
};
