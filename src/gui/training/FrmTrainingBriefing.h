#pragma once

#include <QDialog>

#include <string>

#include "core/shell/Workstation.h"

class QLineEdit;

namespace tovme {

class Messages;

// What the briefing shows of a scenario, in the technician's language.
struct BriefingContent {
    std::string title;
    std::string text;
    std::string model;
    std::string dest;
    std::string tvSystem;
    int timeLimitMinutes = 0;  // 0: no limit
};

// The briefing, shown before a training starts: the scenario's title and briefing text, the
// camcorder it is about, the time limit and the trainee's name. Start needs a name; Cancel starts
// nothing.
class FrmTrainingBriefing final : public QDialog {
    Q_OBJECT
public:
    FrmTrainingBriefing(Messages& messages, Language language, const BriefingContent& content,
                        QWidget* parent = nullptr);

    // The name typed, without blanks around it.
    std::string trainee() const;

private:
    void start();

    Messages& messages_;
    Language language_;
    QLineEdit* trainee_ = nullptr;
};

}  // namespace tovme
