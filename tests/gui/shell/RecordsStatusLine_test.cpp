#include "gui/shell/RecordsStatusLine.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RecordShipper.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QtTest>

#include <memory>

using namespace tovme;

// The line looks at the shipper; a shipper whose setting holds a password sends nothing, so the
// state it shows is fixed once its thread has judged the setting (which the shipper waits for).
class RecordsStatusLineTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenWithoutACentralDatabase() {
        test::TestWorkstation t;
        RecordsStatusLine line(t.ws);
        line.refresh();
        QVERIFY(line.isHidden());
        QVERIFY(t.messages.boxes().empty());
    }

    void showsTheWaitingRecordsAndTellsOfTheRefusalOnce() {
        test::TestWorkstation t;
        RecordOutbox outbox(t.folder());
        QVERIFY(outbox.add("00000000-0000-4000-8000-000000000001", t.folder() / "Records/a.json"));
        QVERIFY(outbox.add("00000000-0000-4000-8000-000000000002", t.folder() / "Records/b.json"));
        t.ws.recordShipper = std::make_unique<RecordShipper>(t.folder(), "host=db user=bench password=secret");

        QWidget window;
        auto* line = new RecordsStatusLine(t.ws, &window);
        window.show();
        line->refresh();
        line->refresh();
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("Records: 2 waiting"));
        QCOMPARE(line->toolTip(), QString::fromStdString(CentralPasswordRefusedText()));
        QCOMPARE(t.messages.boxes().size(), std::size_t(1));
        QCOMPARE(t.messages.lastText(), CentralPasswordRefusedText());
        QCOMPARE(t.messages.boxes()[0].icon, MsgIcon::Exclamation);
        test::saveScreenshot(&window, "RecordsStatusLine");
    }
};

QTEST_MAIN(RecordsStatusLineTest)
#include "RecordsStatusLine_test.moc"
