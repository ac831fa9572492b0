// The message boxes on a real X server (Xvfb, the xcb platform): what the screen shows once a box
// has closed and its caller goes on without the event loop, as a clear or a read does.
#include "gui/shell/GuiMessages.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/frmMsgBox.h"
#include "support/WhenModal.h"
#include "support/X11Screen.h"
#include "support/X11TestMain.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

using namespace tovme;

class GuiMessagesOnX11Test : public QObject {
    Q_OBJECT
private slots:
    // Where the box stood, the window under it shows again as soon as the answer is back, before
    // any event is handled: the closed box's picture used to stay until the caller's work ended.
    void theWindowUnderAClosedBoxIsPaintedAtOnce() {
        ScreenPlacement::install();
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0xcc));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.setGeometry(0, 0, 1024, 768);  // the whole screen: the box stands over it
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QRect box;
        test::whenModal<frmMsgBox>([&](frmMsgBox& shown) {
            QVERIFY(QTest::qWaitForWindowExposed(&shown));
            box = shown.frameGeometry();
            shown.findChild<QPushButton*>()->click();
        });
        GuiMessages messages;
        MessageRequest request;
        request.text = "This Will clear all Camcorder error code";
        request.captions = {"OK"};
        messages.show(request);

        QVERIFY(box.isValid());
        test::SyncWithServer();  // what this program sent has been drawn; nothing more is handled
        QCOMPARE(test::ScreenPixel(box.center()), QColor(0x33, 0x66, 0xcc).rgb() & 0xFFFFFF);
    }
};

TOVME_X11_TEST_MAIN(GuiMessagesOnX11Test)

#include "GuiMessagesOnX11_test.moc"
