// The screens' file dialog as a technician meets it: the proposed file chosen and Open offered at
// once, and the list's columns wide enough to read.
#include "core/shell/OpenFileRequest.h"
#include "gui/shell/ButtonPagePanel.h"
#include "support/TempFolder.h"
#include "support/WhenModal.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>
#include <QtTest>

#include <fstream>

using namespace tovme;

class ScreenFileDialogTest : public QObject {
    Q_OBJECT
    test::TempFolder config_;

private slots:
    // Qt's dialog keeps its column widths among the user's settings: here in a folder of the test's
    // own, holding what the test puts there.
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.path().string()));
        QVERIFY(
            QSettings("QtProject").fileName().startsWith(QString::fromStdString(config_.path().string())));
    }

    // Widths kept from another screen or font, or Qt's first guesses ("mp3Folder" for the type),
    // cut sizes, types and dates short ("36....KiB", "14 Dec....:04:44"); the screens' dialog shows
    // them in full whatever was kept.
    void theProposedFileIsOfferedAndEveryColumnReadsInFull() {
        {
            QFileDialog narrow;
            narrow.setOption(QFileDialog::DontUseNativeDialog);
            QHeaderView* header = narrow.findChild<QTreeView*>()->header();
            for (int column = 1; column < header->count(); ++column) header->resizeSection(column, 12);
        }  // kept as it closes

        test::TempFolder folder;
        for (const char* name : {"MZT-KQ40.adb", "MZT-RX22.adb"})
            std::ofstream(folder.path() / name) << std::string(36'000, 'x');

        OpenFileRequest request{"The data base open.", "TovmeW AutoTest(*.adb)", "adb", folder.path(),
                                "MZT-KQ40"};
        bool checked = false;
        test::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            // A failed check returns from here: the dialog then closes, and nothing is chosen.
            struct Closer {
                QFileDialog& dialog;
                ~Closer() {
                    if (dialog.isVisible()) dialog.reject();
                }
            } closer{dialog};
            QCOMPARE(dialog.objectName(), QString("CommonDialog1"));
            QCOMPARE(dialog.windowTitle(), QString("The data base open."));
            auto* model = dialog.findChild<QFileSystemModel*>();
            auto* view = dialog.findChild<QTreeView*>();
            QVERIFY(model && view);
            // The folder is read beside the dialog; wait for its two files, then for the columns
            // to take their widths.
            QTRY_COMPARE(model->rowCount(model->index(QString::fromStdString(folder.path().string()))), 2);
            QHeaderView* header = view->header();
            const QAbstractItemView* asView = view;  // where the width a column's cells need is public
            for (int column = 1; column < header->count(); ++column) {
                QTRY_VERIFY2(header->sectionSize(column) >= asView->sizeHintForColumn(column),
                             qPrintable(QString("column %1 is cut").arg(column)));
            }
            // Named without its suffix, the proposed file is the one with it, ready to open.
            QPushButton* open = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
            QVERIFY(open->isEnabled());
            checked = true;
            open->click();
        });
        const QString chosen = ChooseFileToOpen(nullptr, request);
        QVERIFY(checked);
        QCOMPARE(chosen, QString::fromStdString((folder.path() / "MZT-KQ40.adb").string()));
    }
};

QTEST_MAIN(ScreenFileDialogTest)

#include "ScreenFileDialog_test.moc"
