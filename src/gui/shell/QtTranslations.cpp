/*
 * Keeps Qt's Japanese catalogue installed exactly while the workstation language is Japanese.
 * follow() compares the wanted state with installed_, loads the catalogue once on first need, and
 * installs or removes it. An application-wide event filter calls it whenever a top-level window is
 * shown.
 */
#include "gui/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace tovme {

QtTranslations::QtTranslations(const Workstation& ws, QObject* parent)
    : QObject(parent), ws_(ws), translator_(std::make_unique<QTranslator>()) {
    follow();
    QCoreApplication::instance()->installEventFilter(this);
}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(translator_.get());
}

bool QtTranslations::follow() {
    const bool japanese = ws_.language == Language::Japanese;
    if (japanese == installed_) return true;
    if (!japanese) {
        QCoreApplication::removeTranslator(translator_.get());
        installed_ = false;
        return true;
    }
    // A failed load returns false with installed_ still false, so the next shown window tries
    // again.
    if (translator_->isEmpty() &&
        !translator_->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed_ = QCoreApplication::installTranslator(translator_.get());
    return installed_;
}

bool QtTranslations::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        follow();
    return QObject::eventFilter(watched, event);
}

}  // namespace tovme
