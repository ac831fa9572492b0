#pragma once

class QToolButton;
class QWidget;

namespace tovme {

// The help picture "PicHelp" of the menus and editors: a flat "?" button, its click left to the
// window (which help page it opens).
QToolButton* MakeHelpButton(QWidget* parent);

}  // namespace tovme
