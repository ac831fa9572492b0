#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <filesystem>

namespace tovme {

struct MenuScreens;
class Workstation;

// The test menu's "Training": the scenario list, a chosen scenario checked (refused with every
// problem and its place), and the training started as a workstation of its own on a private copy
// of the installation (`tovmew --root ROOT --scenario FILE`), so nothing of it can reach this
// installation's camcorder files or records. The test menu waits hidden until the training ends.
class TrainingLauncher final : public QObject {
    Q_OBJECT
public:
    // `program` and `leadingArguments` start the workstation; by default this very program.
    explicit TrainingLauncher(Workstation& ws, QString program = QString(), QStringList leadingArguments = {});
    ~TrainingLauncher() override;

    // Sets the test menu's "Training" item.
    void registerWith(MenuScreens& screens);
    // The list, then the chosen scenario started. `from` (hidden) shows again when nothing starts
    // or when the training has ended.
    void Open(QWidget& from);
    // Checks and starts one scenario; false when it is refused or the program does not start.
    bool Start(const std::filesystem::path& scenario, QWidget& from);
    bool running() const;

signals:
    // The training's workstation has ended.
    void trainingEnded();

private:
    Workstation& ws_;
    QString program_;
    QStringList leadingArguments_;
    QProcess process_;
    QPointer<QWidget> waiting_;
};

}  // namespace tovme
