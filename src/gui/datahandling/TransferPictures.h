#pragma once

#include <QPixmap>

namespace tovme {

// The pictures of the data handling screen's transfer panel, drawn here rather than loaded:
// the computer, the camcorder and the arrow between them.
QPixmap ComputerPicture(int size);
QPixmap CamcorderPicture(int size);
// Arw05lt (camcorder → computer, while reading) when `towardsComputer`, else Arw05rt.
QPixmap ArrowPicture(bool towardsComputer, int width, int height);

}  // namespace tovme
