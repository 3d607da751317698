#pragma once
// The child widgets that a template's control kinds become, where a stock Qt widget is not enough.
#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include "platform/Geometry.h"

namespace nubo::qt {

QColor ToQColor(Rgb color);

// A push button of a dialog. Kept small: the themed drawing plugs in by overriding paintEvent.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(const QString& text, QWidget* parent) : QPushButton(text, parent) {}
};

// A progress bar with its own colours; a position below the range shows an empty bar.
class BarWidget : public QWidget {
public:
    explicit BarWidget(QWidget* parent);
    void SetRange(int low, int high);
    void SetPos(int pos);
    int Pos() const { return pos_; }
    void SetColors(QColor bar, QColor background);
    QColor BarColor() const { return bar_; }
    QColor BackgroundColor() const { return background_; }
    // Width in pixels of the filled part.
    int FilledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int low_ = 0;
    int high_ = 100;
    int pos_ = 0;
    int painted_ = -1;
    QColor bar_{0, 0, 128};
    QColor background_{255, 255, 255};
};

// A gray frame without text: the tick marks of the bars, the place of the property sheet.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nubo::qt
