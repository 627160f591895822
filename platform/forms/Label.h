#pragma once
// A transparent text label: draws its caption in its font colour and nothing else, takes the
// mouse over its whole box, and, unless fixed size, sizes itself to its caption in the design
// family's box (DesignFace): the family's line height, and the caption's width in it, a space's
// width for an empty caption.
#include "platform/forms/Control.h"
#include "platform/forms/Fonts.h"

#include <QColor>
#include <optional>

class TLabel : public TControl {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor FontColor() const { return color_; }
    void SetFontColor(const QColor& color);
    void SetFont(const DesignFace& face);
    // Fixed-size labels keep the box they are given.
    void SetAutoSize(bool autoSize);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Fit();
    int Baseline() const;
    QString caption_;
    QColor color_ = Qt::black;
    bool autoSize_ = true;
    std::optional<DesignFace> face_;
};
