#include "gui/datahandling/ByteScrollBar.h"

#include <algorithm>

namespace tovme {

ByteScrollBar::ByteScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(16);
    // Drawn upside down, the bar still steps down for its upper arrow; the steps are turned round
    // before the value takes them. The wheel and the keys follow the picture too.
    setInvertedAppearance(true);
    setInvertedControls(true);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
            case SliderSingleStepAdd:
            case SliderSingleStepSub:
            case SliderPageStepAdd:
            case SliderPageStepSub:
                setSliderPosition(std::clamp(2 * value() - sliderPosition(), minimum(), maximum()));
                break;
            default:
                break;
        }
    });
}

}  // namespace tovme
