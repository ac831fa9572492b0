#pragma once

class QLabel;

namespace tovme {

// The heading of the training's briefing and report: larger, bold, navy.
void StyleTrainingTitle(QLabel* title);

}  // namespace tovme
