/*
 * Builds a modal window for one description. A heading label shows description.heading, and a
 * read-only text browser shows the document as HTML or as plain text depending on its kind. An OK
 * button accepts the dialog. Everything is set in the constructor and nothing is updated
 * afterwards.
 */
#include "gui/diagnosis/Emg_FrmEmg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tovme {

Emg_FrmEmg::Emg_FrmEmg(const EmgDescriptionWindow& description, QWidget* parent) : QDialog(parent) {
    setObjectName("Emg_FrmEmg");
    setWindowTitle("Infomation");
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    heading_ = new QLabel(QString::fromStdString(description.heading), this);
    heading_->setObjectName("LblEMGErr");
    QFont font = heading_->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    heading_->setFont(font);
    heading_->setStyleSheet("color: #800000;");
    outer->addWidget(heading_);

    view_ = new QTextBrowser(this);
    view_->setObjectName("RichTextBox1");
    // A description is the model maker's document: links in it are not followed out of the window.
    view_->setOpenLinks(false);
    const QString text = QString::fromStdString(description.document.text);
    // Only the Html kind is parsed as markup; any other kind is shown verbatim, so any tags appear
    // as text.
    if (description.document.kind == EmgDocument::Kind::Html)
        view_->setHtml(text);
    else
        view_->setPlainText(text);
    outer->addWidget(view_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("CmdOK");
    // As the default button, OK is clicked by Enter, which closes the window.
    ok->setDefault(true);
    ok->setMinimumWidth(100);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    outer->addLayout(buttons);
    resize(560, 400);
}

}  // namespace tovme
