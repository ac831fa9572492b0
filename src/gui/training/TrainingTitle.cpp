/*
 * Scales the label's own font by 1.4 (10 pt becomes 14 pt), makes it bold and colours it navy.
 */
#include "gui/training/TrainingTitle.h"

#include <QFont>
#include <QLabel>

namespace tovme {

void StyleTrainingTitle(QLabel* title) {
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet("color: #000080;");
}

}  // namespace tovme
