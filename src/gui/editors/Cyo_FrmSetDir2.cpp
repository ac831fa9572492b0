/*
 * Builds the modal save-as window and keeps its widgets in step with the DestinationChoice held in
 * choice_. The user's input is written straight into choice_: radio clicks go through
 * SelectSystem, check boxes set the ntsc and pal flags, and typed codes fill freeCodes. showChoice
 * copies choice_ back into every widget with the signals that would echo it blocked. Form_Load
 * loads choice_ and draws it, and OK closes the window only when choice_ accepts the result.
 */
#include "gui/editors/Cyo_FrmSetDir2.h"

#include "core/editors/ModelSettingEditor.h"
#include "core/shell/StringTable.h"
#include "gui/shell/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tovme {

// choice_ is built from the editor before the layout exists, so every handler connected in
// buildLayout already has it to write into.
Cyo_FrmSetDir2::Cyo_FrmSetDir2(ModelSettingEditor& editor, QWidget* parent)
    : QDialog(parent), choice_(editor) {
    setObjectName("Cyo_FrmSetDir2");
    setWindowTitle("Specifcation directory ahead");
    setModal(true);
    buildLayout();
}

void Cyo_FrmSetDir2::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 14);
    auto* modelRow = new QHBoxLayout;
    Label4_ = new QLabel(this);
    Label4_->setObjectName("Label4");
    QFont big = Label4_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    Label4_->setFont(big);
    Label4_->setStyleSheet("color: #000080;");
    modelRow->addWidget(Label4_);
    modelRow->addStretch();
    outer->addLayout(modelRow);

    Label2_ = new QLabel("1.Specify the NTSC/PAL.", this);
    Label2_->setObjectName("Label2");
    outer->addWidget(Label2_);
    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* systems = new QHBoxLayout(Frame2);
    Option1_ = new QRadioButton("NTSC", Frame2);
    Option1_->setObjectName("Option1");
    Option2_ = new QRadioButton("PAL", Frame2);
    Option2_->setObjectName("Option2");
    systems->addWidget(Option1_);
    systems->addWidget(Option2_);
    systems->addStretch();
    outer->addWidget(Frame2);
    // clicked comes only from the user, so the setChecked calls in showChoice never call
    // selectSystem again.
    connect(Option1_, &QRadioButton::clicked, this, [this] { selectSystem("NTSC"); });
    connect(Option2_, &QRadioButton::clicked, this, [this] { selectSystem("PAL"); });

    auto* destRow = new QHBoxLayout;
    Label1_ = new QLabel("2.Specify the destination.", this);
    Label1_->setObjectName("Label1");
    Label3_ = new QLabel(this);
    Label3_->setObjectName("Label3");
    destRow->addWidget(Label1_);
    destRow->addWidget(Label3_);
    destRow->addStretch();
    outer->addLayout(destRow);

    // Builds one system's group box with eight destination check boxes, four per row in rows 0 and
    // 1, and four free-code boxes in row 2. firstText is the 1-based slot of its first free code,
    // so NTSC fills Text1_[0..3] and PAL fills Text1_[4..7].
    const auto frame = [this](const char* name, const char* title, const char* checkName,
                              const std::array<const char*, 8>& codes, std::array<QCheckBox*, 8>& boxes,
                              int firstText) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 8; ++i) {
            auto* check = new QCheckBox(codes[static_cast<std::size_t>(i)], box);
            check->setObjectName(indexed(checkName, i));
            grid->addWidget(check, i / 4, i % 4);
            boxes[static_cast<std::size_t>(i)] = check;
            // The handler tells the systems apart by which member array it was built for: a box in
            // Check1_ writes choice_.ntsc[i], and a box in Check2_ writes choice_.pal[i].
            connect(check, &QCheckBox::toggled, this, [this, &boxes, i](bool on) {
                (&boxes == &Check1_ ? choice_.ntsc : choice_.pal)[static_cast<std::size_t>(i)] = on;
            });
        }
        for (int i = 0; i < 4; ++i) {
            auto* text = new QLineEdit(box);
            const int index = firstText + i;
            text->setObjectName(indexed("Text1", index));
            text->setMaxLength(8);
            text->setMaximumWidth(80);
            grid->addWidget(text, 2, i);
            Text1_[static_cast<std::size_t>(index - 1)] = text;
            // textEdited fires only on typing, not on setText, so refills from showChoice do not
            // write back. For example, PAL's third box has index 7 and stores into freeCodes[6].
            connect(text, &QLineEdit::textEdited, this, [this, index](const QString& typed) {
                choice_.freeCodes[static_cast<std::size_t>(index - 1)] = typed.toStdString();
            });
        }
        return box;
    };
    FrNtsc_ = frame("FrNtsc", "NTSC", "Check1", kNtscDestinations, Check1_, 1);
    FrPal_ = frame("FrPal", "PAL", "Check2", kPalDestinations, Check2_, 5);
    outer->addWidget(FrNtsc_);
    outer->addWidget(FrPal_);

    auto* buttons = new QHBoxLayout;
    Command3_ = new QPushButton("ALL", this);
    Command3_->setObjectName("Command3");
    Command3_->hide();  // designed hidden, never shown
    Command1_ = new QPushButton("OK", this);
    Command1_->setObjectName("Command1");
    Command2_ = new QPushButton("CANCEL", this);
    Command2_->setObjectName("Command2");
    // With auto-default off, Enter pressed in a free-code box does not press OK.
    for (auto* button : {Command1_, Command2_}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
    }
    buttons->addWidget(Command3_);
    buttons->addStretch();
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    outer->addLayout(buttons);
    connect(Command1_, &QPushButton::clicked, this, &Cyo_FrmSetDir2::ok);
    // CANCEL only rejects, so choice_ keeps whatever was clicked and typed.
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
}

void Cyo_FrmSetDir2::SetCaptions(Language language) {
    setWindowTitle(qt(LocalText(language, 1500)));
    Label2_->setText(qt(LocalText(language, 1501)));
    Label1_->setText(qt(LocalText(language, 1502)));
    Command1_->setText(qt(LocalText(language, 1503)));
    Command2_->setText(qt(LocalText(language, 1504)));
    Command3_->setText(qt(LocalText(language, 1505)));
    // Label3 gets string 1506 only in English and is emptied in every other language.
    Label3_->setText(language == Language::English ? qt(LocalText(language, 1506)) : QString());
}

void Cyo_FrmSetDir2::Form_Load() {
    choice_.Load();
    showChoice();
}

void Cyo_FrmSetDir2::selectSystem(const char* system) {
    choice_.SelectSystem(system);
    showChoice();
}

void Cyo_FrmSetDir2::showChoice() {
    // Any system other than "NTSC" is drawn as PAL, and only that system's group box is visible.
    const bool ntsc = choice_.system == "NTSC";
    Option1_->setChecked(ntsc);
    Option2_->setChecked(!ntsc);
    FrNtsc_->setVisible(ntsc);
    FrPal_->setVisible(!ntsc);
    Label4_->setText(qt(choice_.label4));
    for (std::size_t i = 0; i < 8; ++i) {
        // Blocking toggled while filling keeps the check handlers from writing the same values
        // back into choice_.
        const QSignalBlocker a(Check1_[i]), b(Check2_[i]);
        Check1_[i]->setChecked(choice_.ntsc[i]);
        Check2_[i]->setChecked(choice_.pal[i]);
        Text1_[i]->setText(qt(choice_.freeCodes[i]));
    }
}

void Cyo_FrmSetDir2::ok() {
    // If choice_.Ok() returns false, the window stays open with its state as it was.
    if (choice_.Ok()) accept();
}

}  // namespace tovme
