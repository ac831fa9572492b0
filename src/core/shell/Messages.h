#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovme {

// Every box a technician sees goes through this service: the workstation shows it in a window,
// tests script the answers and keep the exact texts.

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// The standard button sets of a system message box; Custom is the custom box with free captions.
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, Custom };

// Answers of a standard box.
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
    std::string text;
    std::string title;  // empty: the application title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    std::vector<std::string> captions;  // the buttons, left to right (filled for standard sets too)
    int defaultButton = 0;              // index into captions
    int cancelButton = -1;              // index answered by Escape and the close control; -1: none
};

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

class Messages {
public:
    virtual ~Messages() = default;
    // Shows the box modally; returns the index of the button pressed.
    virtual int show(const MessageRequest& request) = 0;
    // Asks for a line of text; nullopt when the technician cancels.
    virtual std::optional<std::string> input(const InputRequest& request) = 0;
    // How the last box or input got its answer, for the run records ("typed", "refused", ...);
    // empty where the service does not tell.
    virtual std::string answerSource() const { return {}; }
};

// The icon as written in records and on the terminal: "critical", "question", "exclamation",
// "information" or "none".
const char* IconName(MsgIcon icon);

// The captions of a standard button set, in the order the system shows them.
std::vector<std::string> standardCaptions(MsgButtons buttons);
// The answer that button `index` of a standard set stands for.
MsgAnswer standardAnswer(MsgButtons buttons, int index);

// A standard box: text, buttons, icon, title → answer. defaultButton counts from 0.
MsgAnswer msgBox(Messages& messages, const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const std::string& title = {}, int defaultButton = 0);

// The custom box with free captions → index of the button pressed.
int customBox(Messages& messages, const std::string& text, std::vector<std::string> captions,
              int defaultButton, int cancelButton, MsgIcon icon = MsgIcon::None,
              const std::string& title = {});

}  // namespace tovme
