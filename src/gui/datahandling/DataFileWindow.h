#pragma once

#include "core/datahandling/DataFileChooser.h"

#include <QDialog>

#include <filesystem>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tovme {

class Workstation;

// What the Data Load and Data Save windows share: the data files of the model's "Usr" folder, the
// name box, the path label and the CANCEL and DELETE buttons. Closing the window by its close
// control chooses no file, as CANCEL does, but leaves the last file name as it was.
class DataFileWindow : public QDialog {
    Q_OBJECT
public:
    // The file chosen, empty when none was.
    const std::filesystem::path& DataFilePath() const { return chooser_.DataFilePath(); }

protected:
    // `exactFolder`: the files come from `dataFolder` itself instead of its "Usr" (the backups).
    DataFileWindow(Workstation& ws, const std::filesystem::path& dataFolder, const QString& caption,
                   QWidget* parent, bool exactFolder = false);
    void hideDelete();

    // The window's own button (LOAD or SAVE): Enter in the name box, a double-click and the
    // button run it.
    virtual void run() = 0;
    QPushButton* addActionButton(const QString& objectName, const QString& caption);

    DataFileChooser& chooser() { return chooser_; }
    QString name() const;
    // The most characters the technician may type into the name box (0: no limit). A name the
    // window puts there itself (the last file's name, a file of the list) is kept whole: cutting
    // it would save under another camcorder's name.
    void setTypingLimit(int characters);
    void fillFileList();

private:
    void fileClicked(QListWidgetItem* item);
    void putName(const QString& text);
    void fitLimitTo(const QString& text);
    void remove();
    void cancel();

    DataFileChooser chooser_;
    QLabel* path_;
    QListWidget* files_;
    QLineEdit* name_;
    QPushButton* delete_;
    QWidget* buttons_;
    int typingLimit_ = 0;
};

}  // namespace tovme
