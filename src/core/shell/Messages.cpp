/*
 * Builds message-box requests for the Messages service and maps the button index it returns back
 * to an answer. msgBox fills a request from a standard button set, with captions and Escape
 * target, then turns the returned index into a MsgAnswer; customBox passes free captions through
 * and returns the raw index. standardAnswers is the one table of each set's answers in display
 * order, so captions, Escape index and answers always agree.
 */
#include "core/shell/Messages.h"

#include <utility>

namespace tovme {

namespace {

std::vector<MsgAnswer> standardAnswers(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    case MsgButtons::Custom: break;
    }
    // Custom has no standard answers, so its captions are empty and standardAnswer falls back to
    // Cancel for it.
    return {};
}

const char* answerCaption(MsgAnswer answer) {
    switch (answer) {
    case MsgAnswer::Ok: return "OK";
    case MsgAnswer::Cancel: return "Cancel";
    case MsgAnswer::Abort: return "Abort";
    case MsgAnswer::Retry: return "Retry";
    case MsgAnswer::Ignore: return "Ignore";
    case MsgAnswer::Yes: return "Yes";
    case MsgAnswer::No: return "No";
    }
    return "";
}

// Escape on a standard box answers Cancel where there is one, OK on a lone OK, nothing otherwise.
int standardCancelIndex(MsgButtons buttons) {
    const auto answers = standardAnswers(buttons);
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i] == MsgAnswer::Cancel) return static_cast<int>(i);
    // OkCancel gives 1, Ok gives 0, and YesNo, which has no Cancel, gives -1.
    return buttons == MsgButtons::Ok ? 0 : -1;
}

}  // namespace

std::vector<std::string> standardCaptions(MsgButtons buttons) {
    std::vector<std::string> captions;
    for (MsgAnswer answer : standardAnswers(buttons)) captions.emplace_back(answerCaption(answer));
    return captions;
}

MsgAnswer standardAnswer(MsgButtons buttons, int index) {
    const auto answers = standardAnswers(buttons);
    // An index outside the set, such as -1 or 2 on YesNo, answers the last button (No); on Custom,
    // any index answers Cancel.
    if (index < 0 || index >= static_cast<int>(answers.size()))
        return answers.empty() ? MsgAnswer::Cancel : answers.back();
    return answers[static_cast<std::size_t>(index)];
}

MsgAnswer msgBox(Messages& messages, const std::string& text, MsgButtons buttons, MsgIcon icon,
                 const std::string& title, int defaultButton) {
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.captions = standardCaptions(buttons);
    request.defaultButton = defaultButton;
    // Derived from the set rather than taken as a parameter, so Escape on a standard box always
    // means its Cancel or its lone OK.
    request.cancelButton = standardCancelIndex(buttons);
    return standardAnswer(buttons, messages.show(request));
}

int customBox(Messages& messages, const std::string& text, std::vector<std::string> captions,
              int defaultButton, int cancelButton, MsgIcon icon, const std::string& title) {
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = MsgButtons::Custom;
    request.captions = std::move(captions);
    request.defaultButton = defaultButton;
    request.cancelButton = cancelButton;
    // The index comes back as the service gives it; no range check against the captions is made
    // here.
    return messages.show(request);
}

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return "critical";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Information:
            return "information";
        case MsgIcon::None:
            break;
    }
    // MsgIcon::None, and any value outside the enumeration, give "none".
    return "none";
}

}  // namespace tovme
