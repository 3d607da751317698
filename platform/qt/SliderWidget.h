#pragma once
// A slider (trackbar) of a dialog: it reports when the mouse lets go of it, after a drag or a click on
// its groove. Keyboard moves change the position without a report.
#include <QSlider>
#include <functional>

namespace nubo::qt {

class SliderWidget : public QSlider {
public:
    SliderWidget(QWidget* parent, std::function<void()> released);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> released_;
    bool pressed_ = false;
};

}  // namespace nubo::qt
