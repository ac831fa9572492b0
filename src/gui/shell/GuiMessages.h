#pragma once

#include "core/shell/Messages.h"

#include <QString>

class QWidget;

namespace tovme {

// The name frmMsgBox uses for an icon.
QString MsgIconName(MsgIcon icon);

// The workstation's message service: every box, standard or custom, is shown with frmMsgBox, so
// Escape and the close control answer exactly the button the request names and every box looks
// alike; the input box is a small text prompt.
class GuiMessages final : public Messages {
public:
    int show(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;

private:
    static QWidget* ownerWindow();
};

}  // namespace tovme
