/*
 * Builds the modal dialog shown before a training starts. It shows the scenario title, a model
 * line, an optional time-limit line and the briefing text in a read-only browser, followed by a
 * trainee-name field and Start and Cancel buttons. Start goes through start(), which refuses an
 * empty name with a message box and accepts the dialog only once a name is there. Cancel rejects
 * the dialog directly. The caller reads trainee() after exec() returns Accepted.
 */
#include "gui/training/FrmTrainingBriefing.h"

#include "core/shell/Messages.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/shell/QtText.h"
#include "gui/training/TrainingTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tovme {

FrmTrainingBriefing::FrmTrainingBriefing(Messages& messages, Language language, const BriefingContent& content,
                                         QWidget* parent)
    : QDialog(parent), messages_(messages), language_(language) {
    setObjectName("FrmTrainingBriefing");
    setWindowTitle(qt(BriefingWindowTitle(language, content.title)));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 14);
    auto* title = new QLabel(qt(content.title), this);
    title->setObjectName("lblTitle");
    title->setWordWrap(true);
    StyleTrainingTitle(title);
    outer->addWidget(title);

    auto* model = new QLabel(qt(BriefingModelLine(language, content.model, content.dest, content.tvSystem)), this);
    model->setObjectName("lblModel");
    outer->addWidget(model);
    auto* limit = new QLabel(qt(TimeLimitText(language, content.timeLimitMinutes)), this);
    limit->setObjectName("lblTimeLimit");
    // The limit label is always built and laid out, but it stays hidden when timeLimitMinutes is 0
    // or less, so a scenario with no limit shows no line for it.
    limit->setVisible(content.timeLimitMinutes > 0);
    outer->addWidget(limit);

    auto* briefing = new QTextBrowser(this);
    briefing->setObjectName("txtBriefing");
    briefing->setPlainText(qt(content.text));
    // Stretch factor 1 gives the briefing text all the spare height when the dialog grows; the
    // title, model line, name row and buttons keep their natural height.
    outer->addWidget(briefing, 1);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(qt(TrainingLabelText(language, TrainingLabel::TraineeName)), this);
    nameLabel->setObjectName("lblTrainee");
    trainee_ = new QLineEdit(this);
    trainee_->setObjectName("txtTrainee");
    trainee_->setMaxLength(80);
    // With the field as its buddy, a mnemonic in the label's text moves focus straight to the name
    // field.
    nameLabel->setBuddy(trainee_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(trainee_, 1);
    outer->addLayout(nameRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* startButton = new QPushButton(qt(TrainingLabelText(language, TrainingLabel::Start)), this);
    startButton->setObjectName("btnStart");
    startButton->setDefault(true);
    auto* cancelButton = new QPushButton(qt(TrainingLabelText(language, TrainingLabel::Cancel)), this);
    cancelButton->setObjectName("btnCancel");
    for (QPushButton* button : {startButton, cancelButton}) {
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
    connect(startButton, &QPushButton::clicked, this, &FrmTrainingBriefing::start);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts in the name field so the trainee can type at once; because Start is the default
    // button, Enter then tries to start.
    trainee_->setFocus();
    resize(560, 460);
}

std::string FrmTrainingBriefing::trainee() const {
    // Trimming makes a name of only blanks count as empty in start(), and the name returned has no
    // blanks around it.
    return trainee_->text().trimmed().toStdString();
}

void FrmTrainingBriefing::start() {
    // On a missing name the dialog stays open and focus goes back to the field, so the trainee can
    // type a name and press Start again.
    if (trainee().empty()) {
        msgBox(messages_, TrainingLabelText(language_, TrainingLabel::TraineeNameMissing), MsgButtons::Ok,
               MsgIcon::Exclamation);
        trainee_->setFocus();
        return;
    }
    accept();
}

}  // namespace tovme
