#include "gui/datahandling/PageGrid.h"
#include "core/datahandling/Cell.h"
#include "core/datahandling/PageStore.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tovme;

class PageGridTest : public QObject {
    Q_OBJECT
private slots:
    // Digits and letters typed while the grid has the focus, also right after a double click,
    // never move its cursor to a cell or header whose text starts with them.
    void typingNeverMovesTheCursor() {
        PageStore store;
        for (int address = 0; address < 256; ++address)
            store.setRead(0, address, Cell::byte(static_cast<std::uint8_t>(address)));
        PageGrid grid(store, 0);
        grid.pageModel().setPage(0);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QModelIndex start = grid.model()->index(3, 4);
        const QRect rect = grid.visualRect(start);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(grid.cursor().row, 3);
        QCOMPARE(grid.cursor().col, 4);

        QSignalSpy moved(&grid, &PageGrid::cursorMoved);
        for (const char* keys : {"5", "0", "A", "5A", "F0"}) {
            QTest::keyClicks(&grid, keys);
            QCOMPARE(grid.cursor().row, 3);
            QCOMPARE(grid.cursor().col, 4);
        }
        QCOMPARE(moved.count(), 0);

        // The arrow keys still move it.
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.cursor().col, 5);
        QCOMPARE(moved.count(), 1);
    }
};

QTEST_MAIN(PageGridTest)
#include "PageGrid_test.moc"
