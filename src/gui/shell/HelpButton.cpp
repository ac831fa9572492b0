/*
 * Makes the flat, auto-raised help button of a window: its object name, tooltip, pointing cursor
 * and a 28-pixel question-mark icon.
 */
#include "gui/shell/HelpButton.h"

#include "gui/shell/MsgBoxIcons.h"

#include <QIcon>
#include <QToolButton>

namespace tovme {

QToolButton* MakeHelpButton(QWidget* parent) {
    auto* help = new QToolButton(parent);
    help->setObjectName("PicHelp");
    help->setToolTip("Help");
    help->setAutoRaise(true);
    help->setCursor(Qt::PointingHandCursor);
    // Dereferences parent, so it must be non-null; its pixel ratio sizes the drawn icon.
    help->setIcon(QIcon(HelpIcon(28, parent->devicePixelRatioF())));
    help->setIconSize(QSize(28, 28));
    return help;
}

}  // namespace tovme
