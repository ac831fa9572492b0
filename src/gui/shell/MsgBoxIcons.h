#pragma once

#include <QPixmap>
#include <QString>

namespace tovme {

// The four pictures of the message box, drawn rather than loaded: "Critical", "Question",
// "Exclamation" and "Information". Any other name gives a null pixmap.
QPixmap MsgBoxIcon(const QString& kind, int size, qreal devicePixelRatio = 1.0);

// The help picture of the menus: a blue disc with a question mark.
QPixmap HelpIcon(int size, qreal devicePixelRatio = 1.0);

}  // namespace tovme
