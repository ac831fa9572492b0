/*
 * Checks that QtTranslations makes Qt's own standard-button texts follow the workstation's
 * language setting. cancelCaption builds a fresh button box on each call, so its text is whatever
 * Qt's installed translation gives at that moment.
 */
#include "gui/shell/QtTranslations.h"
#include "support/TestWorkstation.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace tovme;

namespace {

QString cancelCaption() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt's standard buttons follow the workstation's language, also after a change of it, once a
    // window is shown.
    void standardButtonsFollowTheLanguage() {
        test::TestWorkstation t;
        t.ws.language = Language::Japanese;
        QtTranslations texts(t.ws);
        QVERIFY2(texts.follow(), "Qt's Japanese catalogue is missing (Debian package qt6-translations-l10n)");
        QCOMPARE(cancelCaption(), QString::fromUtf8("キャンセル"));

        // Changing ws.language has no effect by itself; it is only picked up once a window is
        // shown.
        t.ws.language = Language::English;
        QDialog window;
        window.show();
        QCOMPARE(cancelCaption(), QString("Cancel"));

        t.ws.language = Language::Japanese;
        // Hiding and showing the same dialog again is enough for the language to be read afresh.
        window.hide();
        window.show();
        QCOMPARE(cancelCaption(), QString::fromUtf8("キャンセル"));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslations_test.moc"
