/*
 * Runs HTTP transfers on a background thread through one libcurl multi handle. Orders are queued
 * under the mutex, followed by a wake-up; a pass of the loop takes them, lets libcurl work, ends
 * what it reports as done, then sleeps. Finished, cancelled and refused transfers all leave
 * through End.
 */
#include "platform/web/TransferThread.h"

#include <csignal>

namespace Orvid {
namespace {

// libcurl shortens the wait to its own next deadline, and an order ends it.
constexpr int LongestWaitMs = 60'000;

// The TLS library may write to a connection that its peer has closed.
void BlockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

TransferThread::TransferThread()
    : multi(Curl::Get().multi_init()), thread([this](const std::stop_token& stop) { Run(stop); }) {}

// The stop is requested before the wake-up, so the woken loop sees it. The jthread is declared
// last, so it is joined before the members that it uses are destroyed.
TransferThread::~TransferThread() {
    thread.request_stop();
    Curl::Get().multi_wakeup(multi.get());
}

void TransferThread::Post(Order order) {
    const std::lock_guard lock(mutex);
    orders.push_back(std::move(order));
    Curl::Get().multi_wakeup(multi.get());
}

void TransferThread::Run(const std::stop_token& stop) {
    BlockBrokenPipeSignal();
    while (!stop.stop_requested()) {
        FollowOrders();
        int count = 0;
        Curl::Get().multi_perform(multi.get(), &count);
        while (const CURLMsg* news = Curl::Get().multi_info_read(multi.get(), &count)) {
            if (news->msg == CURLMSG_DONE) End(news->easy_handle, news->data.result);
        }
        // A wake-up sent before this call still ends it, so an order posted after FollowOrders
        // does not wait out the minute.
        Curl::Get().multi_poll(multi.get(), nullptr, 0, LongestWaitMs, nullptr);
    }
    while (!running.empty()) End(running.begin()->first, CURLE_ABORTED_BY_CALLBACK);
}

void TransferThread::FollowOrders() {
    std::vector<Order> taken;
    {
        const std::lock_guard lock(mutex);
        taken.swap(orders);
    }
    for (const auto& [transfer, isCancellation] : taken) {
        CURL* handle = transfer->Handle();
        if (isCancellation) {
            End(handle, CURLE_ABORTED_BY_CALLBACK);
            continue;
        }
        running.emplace(handle, transfer);
        if (Curl::Get().multi_add_handle(multi.get(), handle) != CURLM_OK) End(handle, CURLE_FAILED_INIT);
    }
}

void TransferThread::End(CURL* handle, CURLcode outcome) {
    // A cancellation may come after the transfer was done; it then finds no entry, and Finish is
    // not called twice.
    const auto entry = running.extract(handle);
    if (!entry) return;
    Curl::Get().multi_remove_handle(multi.get(), handle);
    entry.mapped()->Finish(outcome);
}

}  // namespace Orvid
