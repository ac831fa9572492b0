/*
 * Parses the command line with CLI11 into option structs and plain variables, then runs the one
 * command that was parsed against a CliSession and turns its status into the exit code. Options of
 * the main command fall through, so they may also stand after the command name. Parse errors, help
 * and version end the program before any session exists, with errors written to standard error, as
 * JSON when --json was asked. After the command runs, a question left unanswered or an --answer
 * that no question took turns the run into a usage error. Exceptions map to usage or failure.
 */
#include "cli/CentralCommands.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>

using namespace tovme;

namespace {

// The command line's own complaints, in the form the messages take.
void reportError(bool json, const std::string& text) {
    // With --json an error is one JSON object of type error, in the same one-object-per-line form
    // as the JSON messages; otherwise it is prefixed with the program name.
    if (json)
        std::cerr << nlohmann::json{{"type", "error"}, {"text", text}}.dump() << "\n";
    else
        std::cerr << "tovmew-cli: " << text << "\n";
}

// A parse error in words a new user understands: an unknown command is named as such.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& error) {
    // An unknown or missing command surfaces as a missing or extra argument, so only these two
    // errors are reworded.
    if (dynamic_cast<const CLI::RequiredError*>(&error) || dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::string commands;
        // An empty filter lists all subcommands, while get_subcommands() without arguments, below,
        // lists only those that were parsed.
        for (const CLI::App* sub : app.get_subcommands({})) commands += (commands.empty() ? "" : ", ") + sub->get_name();
        const auto extras = app.remaining();
        // The first left-over word that does not start with a dash is taken as a mistyped command:
        // "raed" gives unknown command "raed"; the commands are models, read, dump and so on.
        if (!extras.empty() && !extras.front().starts_with("-"))
            return "unknown command \"" + extras.front() + "\"; the commands are " + commands;
        // No command was parsed at all.
        if (app.get_subcommands().empty()) return "give a command: " + commands + " (see --help)";
    }
    // Every other parse error keeps the library's own text.
    return std::string(error.what()) + " (see --help)";
}

}  // namespace

// tovmew-cli [--root DIR] [--json] COMMAND: the workstation's service work from scripts.
int main(int argc, char** argv) {
    CLI::App app{"TovmeW camcorder service workstation, command line"};
    // A command must be given; a bare invocation fails to parse and is reworded by ParseErrorText.
    app.require_subcommand(1);
    app.set_version_flag("--version", "tovmew-cli " + std::to_string(TOVME_VERSION_MAJOR) + "." +
                                          std::to_string(TOVME_VERSION_MINOR));
    // Options of the main command are also accepted after the command name, as in read --json.
    app.fallthrough();

    CliOptions options;
    std::string root;
    std::vector<std::string> answers;
    // root is kept apart from options so that leaving out --root leaves options.root unchanged.
    app.add_option("--root", root, "Installation folder (else $TOVMEW_ROOT, else ~/.local/share/TovmeW)");
    app.add_flag("--json", options.json, "Results on standard output and messages on standard error as JSON");
    app.add_option("--model", options.model, "Model (default: the current model in TovmeW.ini)");
    app.add_option("--dest", options.dest, "Destination (default: the current one)");
    app.add_option("--system", options.tvSystem, "Television system (default: the current one)")
        ->check(CLI::IsMember({"NTSC", "PAL"}));
    app.add_flag("--yes", options.answers.yes, "Every question takes its default answer");
    // take_all keeps the values of every --answer occurrence in order, so each value can answer
    // one question.
    app.add_option(
           "--answer", answers,
           "Answer of the next question: a button number (1 = leftmost), a caption, or an input's text")
        ->take_all();
    app.add_flag("--no-pauses", options.noPauses, "Pauses of a run pass at once (the simulated camcorder)");
    std::string unit;
    // The option pointer is kept so that, after parsing, its count shows whether --unit was given
    // at all.
    auto* unitOption = app.add_option("--unit", unit,
                                      "Interface unit plugin PLUGIN[:PARAMS] (else $TOVMEW_UNIT, else [Unit] of "
                                      "TovmeW.ini, else the built-in simulated camcorder)");

    auto* models = app.add_subcommand("models", "The models, systems and destinations of the installation");

    ReadArgs readArgs;
    auto* read = app.add_subcommand("read", "Read the camcorder: every page of the model, or one");
    read->add_option("--page", readArgs.page, "One page (0-F, 1A-1F)");
    read->add_option("--out", readArgs.outFile, "Save as a camcorder data file (.dat) instead of dumping");

    std::string dumpPage;
    auto* dump = app.add_subcommand("dump", "Read one page and show it as a 16 x 16 hex dump");
    dump->add_option("--page", dumpPage, "The page (0-F, 1A-1F)")->required();

    WriteArgs writeArgs;
    auto* write =
        app.add_subcommand("write", "Write a camcorder data file (.dat) or standard data file (.pri)");
    write->add_option("file", writeArgs.file, "The file")->required()->check(CLI::ExistingFile);
    write->add_option("--page", writeArgs.page, "Only this page");
    write->add_flag("--force", writeArgs.force,
                    "Write a file that holds data for a page the model lacks, or that lies in another "
                    "model's data folder (refused otherwise)");

    std::vector<std::string> pokes;
    auto* poke = app.add_subcommand("poke", "Write single bytes: PAGE:ADDR=VALUE ...");
    poke->add_option("bytes", pokes, "PAGE:ADDR=VALUE in hex, e.g. A:3F=80")->required();

    int adjustButton = 0, testButton = 0;
    bool adjustList = false, testList = false;
    auto* adjust = app.add_subcommand("adjust", "Run an adjustment button of the model's adjustment file");
    adjust->add_option("--button", adjustButton, "Button number");
    adjust->add_flag("--list", adjustList, "List the buttons");
    // adjust takes exactly one of --button and --list; autotest cannot use this because --file is
    // a third option, so its check is done by hand after parsing.
    adjust->require_option(1);

    std::filesystem::path testFile;
    auto* autotest = app.add_subcommand("autotest", "Run an auto-test button");
    autotest->add_option("--button", testButton, "Button number");
    autotest->add_flag("--list", testList, "List the buttons");
    autotest->add_option("--file", testFile, "Auto-test file (default: Model/Process/<model>.prs)");

    std::string clear;
    auto* diag = app.add_subcommand("diag", "The self-diagnosis read-out, or a clear");
    diag->add_option("--clear", clear, "Clear the error codes, the eject count or the head hours")
        ->check(CLI::IsMember({"emg", "ejects", "hours"}));

    RecordsArgs recordsArgs;
    auto* records = app.add_subcommand("records", "The run records, newest first");
    records->add_option("--last", recordsArgs.last, "Only the newest N (1 or more)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // Only digits, at most nine so that stoi stays within int, and a value of at least
                // 1: "12" passes, while "0" and "1234567890" fail.
                return text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 9 &&
                               std::stoi(text) >= 1
                           ? std::string()
                           : "--last takes a number of records, 1 or more; \"" + text + "\" is none";
            },
            "N"));
    // records may be used alone or with one of its subcommands.
    records->require_subcommand(0, 1);
    auto* push = records->add_subcommand("push", "Send the records waiting in the outbox to the central database now");
    auto* recordsStatus = records->add_subcommand("status", "The central database setting and the records waiting");
    RecordsQueryArgs queryArgs;
    std::string exportFormat;
    // query and export share one RecordsQueryArgs and fill the same filter fields; only one of the
    // two can run.
    auto addFilters = [&](CLI::App* command) {
        command->add_flag("--central", queryArgs.central, "Ask the central database instead of the local folder");
        command->add_option("--model", queryArgs.filter.model, "Only this model");
        command->add_option("--serial", queryArgs.filter.serial, "Only this serial number");
        command->add_option("--outcome", queryArgs.filter.outcome, "Only this outcome")
            ->check(CLI::IsMember({"completed", "ng", "stopped", "not-run"}));
        command->add_option("--since", queryArgs.filter.since, "Only runs started on or after this date (YYYY-MM-DD)")
            ->check([](const std::string& date) {
                // The date is checked by shape only: ten characters, dashes at positions 4 and 7,
                // digits everywhere else.
                const bool ok = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                                std::all_of(date.begin(), date.end(), [](char c) { return c == '-' || std::isdigit(static_cast<unsigned char>(c)); });
                return ok ? std::string() : std::string("not a date YYYY-MM-DD: ") + date;
            });
    };
    auto* query = records->add_subcommand("query", "Records that match, newest first (a table, or --json)");
    addFilters(query);
    auto* exportRecords = records->add_subcommand("export", "Records that match as CSV or JSON lines");
    exportRecords->add_option("--format", exportFormat, "csv or jsonl")
        ->required()
        ->check(CLI::IsMember({"csv", "jsonl"}));
    addFilters(exportRecords);

    std::string connection;
    auto* central = app.add_subcommand("central", "The central database of run records");
    // central does nothing on its own; init must follow it.
    central->require_subcommand(1);
    auto* centralInit = central->add_subcommand("init", "Create or update the records schema and its roles");
    centralInit->add_option("--connection", connection,
                            "A connection string of the database's owner (default: [Records] Central)");

    auto* check = app.add_subcommand("check", "Check every file under Model/");

    auto* scenario = app.add_subcommand("scenario", "Training scenarios");
    // scenario needs check or grade after it.
    scenario->require_subcommand(1);
    std::string scenarioFile;
    auto* scenarioCheck = scenario->add_subcommand("check", "Check a scenario file against the installation");
    scenarioCheck->add_option("file", scenarioFile, "The scenario file")->required()->check(CLI::ExistingFile);
    auto* scenarioGrade =
        scenario->add_subcommand("grade", "Grade the finished training in --root and print its report");

    auto* checkUnit = app.add_subcommand(
        "check-unit", "Self-test of the interface unit (--unit): open, version, one page read, status; read only");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // app.exit prints the help or version and returns its code; 0 maps to kExitOk and anything
        // else to kExitUsage.
        return app.exit(help) == 0 ? kExitOk : kExitUsage;
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help) == 0 ? kExitOk : kExitUsage;
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version) == 0 ? kExitOk : kExitUsage;
    } catch (const CLI::ParseError& error) {
        // The parse failed, so --json is looked for by hand: a script that asked for JSON gets it.
        const bool json = std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::string(arg) == "--json"; });
        // The reworded error goes through the same reportError as later errors, so its form
        // follows --json.
        reportError(json, ParseErrorText(app, error));
        return kExitUsage;
    }
    // Fails when neither or both of --button and --list are given: button 0 with no --list gives
    // true == true, and button 3 with --list gives false == false.
    if (autotest->parsed() && (testButton == 0) == !testList) {
        reportError(options.json, "autotest: give --button N or --list");
        return kExitUsage;
    }
    if (!root.empty()) options.root = root;
    // options.unit is set only when --unit appeared on the line, so leaving it out leaves
    // options.unit untouched.
    if (unitOption->count() > 0) options.unit = unit;
    // The answers keep their command-line order in the deque, whose front is taken first.
    options.answers.answers.assign(answers.begin(), answers.end());

    // The session is built inside the try, so an error while setting it up is reported the same
    // way as a command's error.
    try {
        // The session gets standard error and standard input, and interactive is true only when
        // standard input is a terminal; command results go to standard output.
        CliSession session(options, std::cerr, std::cin, isatty(STDIN_FILENO) == 1);
        int status = kExitOk;
        // The records subcommands are tested before records itself, because records->parsed() is
        // also true when one of its subcommands ran; dump reuses ReadCommand with its page and no
        // output file.
        if (models->parsed())
            status = ModelsCommand(session, std::cout);
        else if (read->parsed())
            status = ReadCommand(session, readArgs, std::cout);
        else if (dump->parsed())
            status = ReadCommand(session, {dumpPage, {}}, std::cout);
        else if (write->parsed())
            status = WriteCommand(session, writeArgs, std::cout);
        else if (poke->parsed())
            status = PokeCommand(session, pokes, std::cout);
        else if (adjust->parsed())
            status = AdjustCommand(session, adjustButton, adjustList, std::cout);
        else if (autotest->parsed())
            status = AutoTestCommand(session, testButton, testList, testFile, std::cout);
        else if (diag->parsed())
            status = DiagCommand(session, clear, std::cout);
        else if (push->parsed())
            status = RecordsPushCommand(session, std::cout);
        else if (recordsStatus->parsed())
            status = RecordsStatusCommand(session, std::cout);
        else if (query->parsed())
            status = RecordsQueryCommand(session, queryArgs, std::cout);
        else if (exportRecords->parsed())
            status = RecordsExportCommand(session, queryArgs, exportFormat, std::cout);
        else if (centralInit->parsed())
            status = CentralInitCommand(session, connection, std::cout);
        else if (records->parsed())
            status = RecordsCommand(session, recordsArgs, std::cout);
        else if (check->parsed())
            status = CheckCommand(session, std::cout);
        else if (scenarioCheck->parsed())
            status = ScenarioCheckCommand(session, scenarioFile, std::cout);
        else if (scenarioGrade->parsed())
            status = ScenarioGradeCommand(session, std::cout);
        else if (checkUnit->parsed())
            status = CheckUnitCommand(session, std::cout);
        // A question left unanswered makes the run a usage error whatever status the command
        // returned.
        if (session.messages().unanswered()) {
            reportError(options.json, session.messages().unansweredReason());
            return kExitUsage;
        }
        // Left-over answers also fail the run: --answer 1 --answer 2 for a run that asks one
        // question reports "2".
        if (const auto& unused = session.messages().unusedAnswers(); !unused.empty()) {
            std::string list;
            for (const std::string& answer : unused) list += (list.empty() ? "\"" : ", \"") + answer + "\"";
            reportError(options.json, "no question took the answer(s) " + list + ": give one --answer per question");
            return kExitUsage;
        }
        return status;
    } catch (const UsageError& error) {
        // A UsageError exits with the usage code.
        reportError(options.json, error.what());
        return kExitUsage;
    } catch (const std::exception& error) {
        // Any other exception, such as a failed report save, exits as a failure.
        reportError(options.json, error.what());
        return kExitFailed;
    }
}
