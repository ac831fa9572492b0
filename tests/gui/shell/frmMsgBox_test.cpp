/*
 * Tests frmMsgBox, whose public fields (MsgText, Buttons, Default, Cancel, MsgIcon, Title) are set
 * before arrange() lays the box out or ShowBox() shows it modally. ShowBox returns the index of
 * the button that answered. Because ShowBox blocks, showAndAct queues the test's actions on a
 * zero-delay timer so they run inside the modal loop. typeKey delivers key presses to whatever has
 * focus. Layout checks turn twips into pixels by dividing by 15, e.g. 300 / 15 = 20 pixels.
 */
#include "gui/shell/frmMsgBox.h"
#include "gui/shell/WrappedText.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// Buttons are found by object name, e.g. index 1 looks for "cmdButton(1)". A missing button gives
// a null pointer.
QPushButton* button(QWidget& box, int index) {
    return box.findChild<QPushButton*>(QString("cmdButton(%1)").arg(index));
}

// Shows the box modally and lets `act` answer it from inside the modal loop.
int showAndAct(frmMsgBox& box, const std::function<void(frmMsgBox&)>& act) {
    // The flag records whether the timer ever fired, that is, whether ShowBox actually ran its
    // event loop.
    bool acted = false;
    // The single shot is parented to the box, so it is dropped if the box is destroyed. It fires
    // once ShowBox starts processing events.
    QTimer::singleShot(0, &box, [&] {
        acted = true;
        act(box);
        // A box still open after the act would hang the test: close it with its first button.
        if (box.isVisible() && box.answer() < 0) {
            QTimer::singleShot(0, &box, [&] { button(box, 0)->click(); });
        }
    });
    // The answer comes from whichever button the act, or the fallback click on button 0, pressed.
    const int answer = box.ShowBox();
    if (!acted) qWarning("the box never showed");
    return answer;
}

// Press and release are both sent synchronously, to the focus widget or to the box itself. The
// text argument carries the typed character, which the accelerator rows depend on.
void typeKey(frmMsgBox& box, Qt::Key key, const QString& text = {}) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace

class FrmMsgBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The action codes are 0 for Return, 1 for Escape, 2 for close() and 3 for clicking button 1.
    // The expected column is the answer index.
    void returnEscapeAndCloseAnswerDefaultAndCancel_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("Return presses the default") << 0 << 0;
        QTest::newRow("Escape presses Cancel") << 1 << 1;
        QTest::newRow("close control presses Cancel") << 2 << 1;
        QTest::newRow("a click") << 3 << 1;
    }
    // With Default 0 and Cancel 1, Return answers 0, while Escape, closing and clicking NG all
    // answer 1. The box must be hidden afterwards in every row.
    void returnEscapeAndCloseAnswerDefaultAndCancel() {
        QFETCH(int, action);
        QFETCH(int, expected);
        frmMsgBox box;
        box.MsgText = "Judgement";
        box.Buttons = {"OK", "NG"};
        box.Default = 0;
        box.Cancel = 1;
        const int answer = showAndAct(box, [&](frmMsgBox& b) {
            // Only the Return row saves a screenshot, so the image is written once per run.
            if (action == 0) saveScreenshot(&b, "frmMsgBox_ok_ng");
            switch (action) {
                case 0:
                    typeKey(b, Qt::Key_Return);
                    break;
                case 1:
                    typeKey(b, Qt::Key_Escape);
                    break;
                case 2:
                    b.close();
                    break;
                case 3:
                    button(b, 1)->click();
                    break;
            }
        });
        QCOMPARE(answer, expected);
        QVERIFY(!box.isVisible());
    }

    // Cancel is never set here, so Escape and close() must leave the box open with no answer.
    // stillOpen is read before button 0 is clicked, and that click answers 0 even though Default
    // is 1.
    void escapeAndCloseDoNothingWithoutACancelButton() {
        frmMsgBox box;
        box.MsgText = "Choose";
        box.Buttons = {"Yes", "No"};
        box.Default = 1;
        bool stillOpen = false;
        const int answer = showAndAct(box, [&](frmMsgBox& b) {
            typeKey(b, Qt::Key_Escape);
            b.close();
            stillOpen = b.isVisible() && b.answer() < 0;
            button(b, 0)->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(answer, 0);
    }

    // Accelerators come from the & markers: "はい(&Y)" answers 1 and "いいえ(&N)" answers 2. When a
    // typed letter presses nothing, showAndAct's fallback clicks button 0, which is why those rows
    // expect 0.
    void aTypedLetterPressesTheButtonWithThatAccelerator_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("lower case n") << "n" << 2;
        QTest::newRow("upper case Y") << "Y" << 1;
        QTest::newRow("a letter in the middle of a caption is no accelerator") << "r" << 0;
        QTest::newRow("unknown letter leaves the default") << "x" << 0;
    }
    void aTypedLetterPressesTheButtonWithThatAccelerator() {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        frmMsgBox box;
        box.MsgText = "Retry?";
        box.Buttons = {"&Retry", "はい(&Y)", "いいえ(&N)"};
        box.Default = 0;
        box.Cancel = 2;
        const int answer = showAndAct(box, [&](frmMsgBox& b) {
            // Qt's letter key codes run on from Key_A, so "n" becomes 'N' - 'A' = 13, and Key_A +
            // 13 gives Key_N.
            const Qt::Key key = Qt::Key(Qt::Key_A + (typed.toUpper()[0].unicode() - 'A'));
            typeKey(b, key, typed);
        });
        QCOMPARE(answer, expected);
    }

    // A short caption gets the 80-pixel minimum. A long one gets its text advance plus 400 / 15 =
    // 26 pixels (integer division), and the gap between buttons is 100 / 15 = 6 pixels. The row's
    // room on the left and right must match within one pixel.
    void buttonsAreSizedToTheirCaptionsAndTheRowIsCentred() {
        frmMsgBox box;
        box.MsgText = "Short";
        box.Buttons = {"OK", "A considerably longer caption than the others"};
        box.arrange();
        QPushButton* ok = button(box, 0);
        QPushButton* wide = button(box, 1);
        QCOMPARE(ok->width(), 80);  // 1200 twips at the least
        QCOMPARE(wide->width(), box.fontMetrics().horizontalAdvance(wide->text()) + 400 / 15);
        QCOMPARE(wide->x() - (ok->x() + ok->width()), 100 / 15);
        QCOMPARE(ok->y(), wide->y());
        const int leftRoom = ok->x();
        const int rightRoom = box.width() - (wide->x() + wide->width());
        QVERIFY(qAbs(leftRoom - rightRoom) <= 1);
    }

    // Nine buttons no longer fit in 440 pixels, so the box widens while keeping a 300 / 15 = 20
    // pixel margin on each side of the row.
    void manyButtonsWidenTheBox() {
        frmMsgBox box;
        box.MsgText = "x";
        for (int i = 0; i < 9; ++i) box.Buttons << QString("Button %1").arg(i);
        box.arrange();
        QPushButton* first = button(box, 0);
        QPushButton* last = button(box, 8);
        QVERIFY(box.width() > 440);
        QVERIFY(first->x() >= 300 / 15);
        QVERIFY(last->x() + last->width() + 300 / 15 <= box.width());
        saveScreenshot(&box, "frmMsgBox_many_buttons");
    }

    // A hidden picture still fixes where the text starts. With the Critical icon the text moves to
    // the right of the picture.
    void theTextStartsWhereThePictureWouldWhenThereIsNoIcon() {
        frmMsgBox plain;
        plain.MsgText = "No icon";
        plain.Buttons = {"OK"};
        plain.arrange();
        auto* text = plain.findChild<WrappedText*>("lblMsgText");
        auto* picture = plain.findChild<QLabel*>("picIcon");
        QVERIFY(picture->isHidden());
        QCOMPARE(text->x(), picture->x());

        frmMsgBox critical;
        critical.MsgText = "With icon";
        critical.Buttons = {"OK"};
        critical.MsgIcon = "Critical";
        critical.arrange();
        auto* iconText = critical.findChild<WrappedText*>("lblMsgText");
        auto* iconPicture = critical.findChild<QLabel*>("picIcon");
        QVERIFY(!iconPicture->isHidden());
        QVERIFY(iconText->x() >= iconPicture->x() + iconPicture->width());
        // The buttons sit 300 twips below the text and the picture.
        QVERIFY(button(critical, 0)->y() >= iconPicture->y() + iconPicture->height() + 300 / 15);
        QVERIFY(button(critical, 0)->y() >= iconText->y() + iconText->height() + 300 / 15);
    }

    // The first line wraps at blanks, and the second has no blank, so wrapping must still keep it
    // inside the box. The label's text must equal MsgText exactly, so the ampersand is shown and
    // not taken as an accelerator. The box stays within 800 pixels.
    void aLongMessageWrapsInsideTheBoxAndAmpersandsStay() {
        frmMsgBox box;
        box.MsgText = "Tom & Jerry: " + QString("word ").repeated(80) + "\r\n" +
                      QString("/very/long/path/without/any/blank/").repeated(8);
        box.Buttons = {"OK"};
        box.MsgIcon = "Information";
        box.arrange();
        auto* text = box.findChild<WrappedText*>("lblMsgText");
        QCOMPARE(text->text(), box.MsgText);
        QVERIFY(text->x() + text->width() <= box.width());
        QVERIFY(text->height() > 5 * box.fontMetrics().height());
        QVERIFY(button(box, 0)->y() >= text->y() + text->height());
        QVERIFY(box.width() <= 800);
        saveScreenshot(&box, "frmMsgBox_long_text");
    }

    // With no Title set, the box uses "TovmeW". A second arrange() picks up a newly set Title.
    void theTitleIsTheApplicationTitleUnlessGiven() {
        frmMsgBox box;
        box.Buttons = {"OK"};
        box.arrange();
        QCOMPARE(box.windowTitle(), QString("TovmeW"));
        box.Title = "Files Not Updated";
        box.arrange();
        QCOMPARE(box.windowTitle(), QString("Files Not Updated"));
    }

    // Each named icon must beep exactly once, and an empty icon not at all.
    void aBoxWithAnIconBeepsAndOneWithoutStaysQuiet_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("beeps");
        QTest::newRow("none") << "" << 0;
        QTest::newRow("Critical") << "Critical" << 1;
        QTest::newRow("Question") << "Question" << 1;
        QTest::newRow("Exclamation") << "Exclamation" << 1;
        QTest::newRow("Information") << "Information" << 1;
    }
    void aBoxWithAnIconBeepsAndOneWithoutStaysQuiet() {
        QFETCH(QString, icon);
        QFETCH(int, beeps);
        frmMsgBox box;
        box.MsgText = icon.isEmpty() ? "Plain" : "A box with the " + icon + " picture.";
        box.Buttons = {"OK", "Cancel"};
        box.Cancel = 1;
        box.MsgIcon = icon;
        int heard = 0;
        // Replacing the beep hook with a counter lets the test count beeps without any sound.
        // Escape then answers through Cancel 1.
        box.beep = [&] { ++heard; };
        showAndAct(box, [&](frmMsgBox& b) {
            saveScreenshot(&b, "frmMsgBox_icon_" + (icon.isEmpty() ? QString("none") : icon));
            typeKey(b, Qt::Key_Escape);
        });
        QCOMPARE(heard, beeps);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(FrmMsgBoxTest)
#include "frmMsgBox_test.moc"
