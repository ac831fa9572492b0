/*
 * Drives GuiMessages through its standard box and its input box, answering each modal dialog from
 * a callback that test::whenModal registers before the blocking call that opens it. Each case
 * checks what the dialog shows (title, button captions, label, default text) and then what the
 * call returns once the callback has clicked, pressed Escape, accepted or rejected. Screenshots of
 * the boxes are saved along the way.
 */
#include "gui/shell/GuiMessages.h"
#include "gui/shell/frmMsgBox.h"
#include "support/Screenshots.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tovme;
using tovme::test::saveScreenshot;

class GuiMessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Buttons are found by the names cmdButton(n), numbered in the order of the request's
    // captions, so clicking cmdButton(1) on a Yes/No box must come back as MsgAnswer::No; seen
    // proves the callback ran at all.
    void standardBoxesShowTheRequestsButtonsAndAnswer() {
        GuiMessages messages;
        bool seen = false;
        test::whenModal<frmMsgBox>([&](frmMsgBox& box) {
            seen = true;
            QCOMPARE(box.windowTitle(), QString("Files Not Updated"));
            QCOMPARE(box.findChild<QPushButton*>("cmdButton(0)")->text(), QString("Yes"));
            QCOMPARE(box.findChild<QPushButton*>("cmdButton(1)")->text(), QString("No"));
            saveScreenshot(&box, "frmMsgBox_standard_yes_no");
            box.findChild<QPushButton*>("cmdButton(1)")->click();
        });
        const auto answer = msgBox(messages,
                                   "Your Configuration Files Need to be Updated Before Running This Version "
                                   "of TovmeW.\r\rDo you like to update files now?",
                                   MsgButtons::YesNo, MsgIcon::Critical, "Files Not Updated");
        QVERIFY(seen);
        QCOMPARE(answer, MsgAnswer::No);
    }

    // Escape gives Cancel on an OK/Cancel box, and Ok on the box msgBox opens when it is given
    // only a text.
    void escapeOnAStandardBoxAnswersItsCancelButton() {
        GuiMessages messages;
        test::whenModal<frmMsgBox>([](frmMsgBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(msgBox(messages, "Can I finish?", MsgButtons::OkCancel), MsgAnswer::Cancel);
        test::whenModal<frmMsgBox>([](frmMsgBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(msgBox(messages, "The file cannot be used."), MsgAnswer::Ok);
    }

    void theInputBoxGivesTheTypedTextOrNothing() {
        GuiMessages messages;
        // The request's third field, "MZT", is already in the edit when the dialog opens; the
        // callback replaces it before accepting, so input returns the typed text rather than the
        // default.
        test::whenModal<QInputDialog>([](QInputDialog& box) {
            QCOMPARE(box.windowTitle(), QString("Title of new file"));
            QCOMPARE(box.labelText(), QString("Input the model name and Destination.(e.g.)MZT-KQ40"));
            auto* edit = box.findChild<QLineEdit*>();
            QCOMPARE(edit->text(), QString("MZT"));
            saveScreenshot(&box, "InputBox");
            edit->setText("MZT-KQ40");
            box.accept();
        });
        InputRequest request{"Input the model name and Destination.(e.g.)MZT-KQ40", "Title of new file",
                             "MZT"};
        QCOMPARE(messages.input(request), std::optional<std::string>("MZT-KQ40"));

        // A rejected dialog gives std::nullopt, not an empty string, even though the request still
        // carries the default text.
        test::whenModal<QInputDialog>([](QInputDialog& box) { box.reject(); });
        QCOMPARE(messages.input(request), std::nullopt);
    }
};

QTEST_MAIN(GuiMessagesTest)
#include "GuiMessages_test.moc"
