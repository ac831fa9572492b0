#include "core/records/RecordShipper.h"

#include <chrono>

#include "core/records/CentralTexts.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RecordSettings.h"
#include "core/records/RecordShipping.h"

namespace tovme {

namespace {

constexpr std::chrono::seconds kIdleLook{60};

}  // namespace

RecordShipper::RecordShipper(std::filesystem::path root, std::string central, Listener listener)
    : root_(std::move(root)), central_(std::move(central)), listener_(std::move(listener)) {
    status_.waiting = RecordOutbox(root_).count();
    thread_ = std::thread([this] {
        if (judgeSetting()) loop();
    });
}

bool RecordShipper::judgeSetting() {
    auto problem = CentralSettingProblem(central_);
    std::lock_guard lock(mutex_);
    if (problem) {
        // Nothing can be sent until the setting is mended; the records wait.
        status_.lastError = *problem;
        refusal_ = *problem;
    }
    usable_ = !problem;
    judgement_.notify_all();
    return *usable_;
}

void RecordShipper::waitForJudgement(std::unique_lock<std::mutex>& lock) const {
    judgement_.wait(lock, [this] { return usable_.has_value(); });
}

RecordShipper::~RecordShipper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::unique_lock lock(mutex_);
    writeEntries(lock);
}

void RecordShipper::queue(std::string id, std::filesystem::path record) {
    std::unique_lock lock(mutex_);
    pending_.emplace_back(std::move(id), std::move(record));
    ++status_.waiting;
    woken_ = true;
    waitForJudgement(lock);
    // With an unusable setting the thread has ended: the entry is written here and the record waits.
    if (*usable_) {
        wakeUp_.notify_all();
        return;
    }
    writeEntries(lock);
}

void RecordShipper::writeEntries(std::unique_lock<std::mutex>& lock) {
    while (!pending_.empty()) {
        auto entries = std::move(pending_);
        pending_.clear();
        lock.unlock();
        const RecordOutbox outbox(root_);
        std::string error;
        for (const auto& [id, record] : entries) outbox.add(id, record, &error);
        lock.lock();
        // Not written: the record stays in its folder, where the first push of the next program run
        // finds it (RecordOutbox::recover).
        if (!error.empty()) status_.lastError = error;
    }
}

void RecordShipper::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_all();
}

RecordShipper::Status RecordShipper::status() const {
    std::unique_lock lock(mutex_);
    waitForJudgement(lock);
    return status_;
}

std::optional<std::string> RecordShipper::takeRefusal() {
    std::unique_lock lock(mutex_);
    waitForJudgement(lock);
    if (!refusal_ || refusalGiven_) return std::nullopt;
    refusalGiven_ = true;
    return refusal_;
}

void RecordShipper::loop() {
    const RecordOutbox outbox(root_);
    int failures = 0;
    ShipOptions options;  // the first push looks for entries a power cut lost
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        woken_ = false;
        writeEntries(lock);
        lock.unlock();
        const ShipReport report = ShipOutbox(outbox, central_, options);
        options.recover = false;
        lock.lock();
        status_.waiting = report.waiting;
        ++status_.pushes;
        if (report.failure) {
            ++failures;
            status_.lastError = report.failure->text;
            if (report.failure->kind == CentralFailure::Kind::Refused && !refusal_)
                refusal_ = CentralRefusedText(report.failure->text);
        } else {
            failures = 0;
            status_.lastError.clear();
        }
        if (listener_) {
            const Status copy = status_;
            lock.unlock();
            listener_(copy);
            lock.lock();
        }

        const auto deadline =
            std::chrono::steady_clock::now() + (failures ? std::chrono::seconds(RetryDelay(failures)) : kIdleLook);
        while (!stopping_) {
            if (!wakeUp_.wait_until(lock, deadline, [this] { return stopping_ || woken_; })) break;
            if (stopping_) break;
            if (failures == 0) break;  // a record was queued: send it now
            // The server is being waited for: the new record only changes the count.
            woken_ = false;
            writeEntries(lock);
            status_.waiting = outbox.count();
        }
    }
}

}  // namespace tovme
