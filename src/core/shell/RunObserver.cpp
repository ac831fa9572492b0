/*
 * Fans each run event out to the added observers in the order they were added. ObservedMessages
 * puts a run's message boxes through another message service and reports each one.
 */
#include "core/shell/RunObserver.h"

#include <algorithm>

namespace tovme {

void RunObservers::remove(RunObserver& observer) {
    // Erases every entry for this observer, so one added twice is removed entirely.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void RunObservers::runStarted(const RunInfo& info) {
    for (auto* o : observers_) o->runStarted(info);
}
void RunObservers::stepStarted(const RunStep& step) {
    for (auto* o : observers_) o->stepStarted(step);
}
void RunObservers::attemptStarted(int attempt) {
    for (auto* o : observers_) o->attemptStarted(attempt);
}
void RunObservers::libraryCalled(const RunCall& call) {
    for (auto* o : observers_) o->libraryCalled(call);
}
void RunObservers::valueSet(const std::string& name, std::int64_t value) {
    for (auto* o : observers_) o->valueSet(name, value);
}
void RunObservers::attemptEnded(bool ok) {
    for (auto* o : observers_) o->attemptEnded(ok);
}
void RunObservers::stepEnded(bool ok, int next) {
    for (auto* o : observers_) o->stepEnded(ok, next);
}
void RunObservers::messageShown(const MessageRequest& request, int answer) {
    for (auto* o : observers_) o->messageShown(request, answer);
}
void RunObservers::runEnded(const RunOutcome& outcome) {
    for (auto* o : observers_) o->runEnded(outcome);
}

int ObservedMessages::show(const MessageRequest& request) {
    // The observer hears of the box only after it has been answered, together with the answer.
    const int answer = messages_.show(request);
    observer_.messageShown(request, answer);
    return answer;
}

std::optional<std::string> ObservedMessages::input(const InputRequest& request) {
    // Input requests go on to the message service but are not reported to the observer.
    return messages_.input(request);
}

}  // namespace tovme
