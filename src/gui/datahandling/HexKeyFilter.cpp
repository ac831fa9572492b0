#include "gui/datahandling/HexKeyFilter.h"

#include "core/shell/KeyCodes.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tovme {

bool HexKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves the focus; it never reaches a box as a character.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const QString text = key->text();
    // Keys without a character (arrows, function keys) are not typing.
    if (text.size() != 1) return false;
    const int code = text.at(0).unicode();
    const int filtered = code < 256 ? FilterHexKey(code) : 0;
    if (filtered == 0) return true;
    if (filtered == code) return false;
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && !box->isReadOnly())
        box->insert(QString(QChar(filtered)));
    return true;
}

}  // namespace tovme
