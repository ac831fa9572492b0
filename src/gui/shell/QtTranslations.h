#pragma once

#include "core/shell/Workstation.h"

#include <QObject>

#include <memory>

class QTranslator;

namespace tovme {

// Qt's own texts (the buttons and captions of file dialogs, print dialogs and standard boxes) in
// the technician's language: Qt's translation catalogue for Japanese (Debian's
// qt6-translations-l10n) is installed while the language is Japanese. The language can change in
// model selection, so it is looked at again whenever a window is shown.
class QtTranslations final : public QObject {
    Q_OBJECT
public:
    explicit QtTranslations(const Workstation& ws, QObject* parent = nullptr);
    ~QtTranslations() override;

    // Follows the workstation's language now. False when Japanese is chosen but Qt's catalogue
    // could not be loaded (Qt's texts then stay English).
    bool follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Workstation& ws_;
    std::unique_ptr<QTranslator> translator_;
    bool installed_ = false;
};

}  // namespace tovme
