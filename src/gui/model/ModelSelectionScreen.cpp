#include "gui/model/ModelSelectionScreen.h"

#include "gui/model/FrmKisyu.h"
#include "gui/shell/FrmMenu.h"

#include <QPointer>

#include <memory>

namespace tovme {

ScreenOpener ModelSelectionOpener(Workstation& ws) {
    // The screen is hidden, not unloaded, when it is left; the next visit unloads it.
    auto last = std::make_shared<QPointer<FrmKisyu>>();
    return [&ws, last](QWidget& from) {
        delete last->data();
        QPointer<QWidget> menu(&from);
        auto showMenu = [menu] {
            if (!menu) return;
            if (auto* main = qobject_cast<FrmMenu*>(menu.data()))
                main->ShowMenu();
            else
                menu->show();
        };
        auto* form = new FrmKisyu(ws, showMenu, &from);
        *last = form;
        if (!form->Load()) {
            from.close();
            return;
        }
        form->exec();
    };
}

}  // namespace tovme
