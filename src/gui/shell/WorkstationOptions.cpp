/*
 * Reads tovmew's command line into WorkstationOptions through a short-lived windowless
 * QCoreApplication. Qt's own window-system arguments are taken out first so this parser does not
 * reject them as unknown; argv itself is left whole for the windowed application. Help, version,
 * unknown options and bad mode or language values end the process here. ApplyWorkstationOptions
 * later writes mode and language and only reports what it could not write.
 */
#include "gui/shell/WorkstationOptions.h"

#include "core/shell/StartOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace tovme {

namespace {

// Prints "<application name>: <text>" on the error output and exits with status 1; it never
// returns to the caller.
[[noreturn]] void refuse(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::exit(1);
}

// The arguments without those Qt's window system takes for itself (-platform offscreen, -style
// Fusion, ...), which the application with windows reads later.
std::vector<char*> withoutWindowSystemArguments(int argc, char** argv) {
    // Names are matched after one or two leading dashes are dropped; a name in withValue also
    // takes the next argument, so "-platform offscreen" drops both words.
    static const std::set<std::string> withValue = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "title",         "visual",  "ncols"};
    static const std::set<std::string> alone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        std::string name = argv[i];
        // The program path at index 0 is always kept, and a lone "-" is not treated as an option.
        // Example: "prog --style Fusion --panel" keeps "prog --panel".
        if (i > 0 && name.size() > 1 && name[0] == '-') {
            name.erase(0, name[1] == '-' ? 2 : 1);
            if (withValue.count(name)) {
                // When a value-taking name comes last, the skip runs past argc and the loop simply
                // ends.
                ++i;
                continue;
            }
            if (alone.count(name)) continue;
        }
        kept.push_back(argv[i]);
    }
    // The trailing null keeps the argv rule that argv[argc] is null; the count below leaves it
    // out.
    kept.push_back(nullptr);
    return kept;
}

}  // namespace

WorkstationOptions ParseWorkstationOptions(int argc, char** argv) {
    // A windowless application of its own, so that --help and a wrong option are answered on a
    // machine without a display as well.
    std::vector<char*> arguments = withoutWindowSystemArguments(argc, argv);
    // QCoreApplication keeps a reference to count and the argument array, so both must outlive
    // app; they do, as all three end with this function.
    int count = static_cast<int>(arguments.size()) - 1;
    QCoreApplication app(count, arguments.data());
    QCoreApplication::setApplicationName("tovmew");
    QCoreApplication::setApplicationVersion(
        QString("%1.%2").arg(TOVME_VERSION_MAJOR).arg(TOVME_VERSION_MINOR));
    QCommandLineParser parser;
    parser.setApplicationDescription("TovmeW camcorder service workstation");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption rootOption(
        "root", "Installation folder (else $TOVMEW_ROOT, else ~/.local/share/TovmeW).", "folder");
    const QCommandLineOption modeOption(
        "mode",
        "Operating mode from now on, kept in the per-user registry (~/.config/TovmeW/registry.ini): "
        "Normal (adjustment, data handling and tests), Create (also the Data Creating menu) or "
        "EditorFull (also the editors of the adjustment and auto-test menus).",
        "Normal|Create|EditorFull");
    const QCommandLineOption languageOption(
        "language", "Language from now on, kept in Language.dat: ja (Japanese) or en (English).", "ja|en");
    const QCommandLineOption panelOption(
        "panel", "Open the simulated camcorder's control panel at start (F12 opens it from any screen).");
    const QCommandLineOption unitOption(
        "unit",
        "Interface unit plugin and its parameter text (else $TOVMEW_UNIT, else [Unit] Plugin= and Params= of "
        "TovmeW.ini, else the built-in simulated camcorder).",
        "plugin[:params]");
    parser.addOption(rootOption);
    parser.addOption(unitOption);
    parser.addOption(modeOption);
    parser.addOption(languageOption);
    const QCommandLineOption recordsOption(
        "records", "Open the run records window at start (F11 opens it from any screen).");
    parser.addOption(panelOption);
    parser.addOption(recordsOption);
    const QCommandLineOption scenarioOption(
        "scenario",
        "Start a training from this scenario file: the briefing first, then the workstation on a private copy "
        "of the installation with a simulated camcorder made from the scenario; Finish training grades the work.",
        "file");
    parser.addOption(scenarioOption);
    // process() answers --help and --version, and reports an unknown option, then exits the
    // process; it returns only after a clean parse.
    parser.process(app);

    WorkstationOptions options;
    // An option not given stays an empty optional, or false for the two flags.
    if (parser.isSet(rootOption)) options.root = parser.value(rootOption).toStdString();
    options.panel = parser.isSet(panelOption);
    if (parser.isSet(unitOption)) options.unit = parser.value(unitOption).toStdString();
    options.records = parser.isSet(recordsOption);
    if (parser.isSet(scenarioOption)) options.scenario = parser.value(scenarioOption).toStdString();
    if (parser.isSet(modeOption)) {
        // An unknown mode name leaves the optional empty, and start-up is refused with the text as
        // given.
        options.mode = ParseModeOption(parser.value(modeOption).toStdString());
        if (!options.mode)
            refuse("--mode is Normal, Create or EditorFull, not \"" + parser.value(modeOption) + "\"");
    }
    if (parser.isSet(languageOption)) {
        options.language = ParseLanguageOption(parser.value(languageOption).toStdString());
        if (!options.language) refuse("--language is ja or en, not \"" + parser.value(languageOption) + "\"");
    }
    return options;
}

bool ApplyWorkstationOptions(const WorkstationOptions& options, Workstation& ws) {
    bool ok = true;
    // An empty reason counts as success and prints nothing; any other text is printed with the
    // option's name and makes the result false.
    const auto tell = [&ok](const char* option, const std::string& reason) {
        if (reason.empty()) return;
        std::fprintf(stderr, "%s: %s not applied: %s\n", qPrintable(QCoreApplication::applicationName()),
                     option, reason.c_str());
        ok = false;
    };
    // Both settings are tried even when the first fails, so one that cannot be written does not
    // stop the other.
    if (options.mode) tell("--mode", ApplyModeOption(ws, *options.mode));
    if (options.language) tell("--language", ApplyLanguageOption(ws, *options.language));
    return ok;
}

}  // namespace tovme
