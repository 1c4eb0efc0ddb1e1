// The one thread that carries out all HTTP transfers of a run, so that their pace does not depend on the frame rate.
#pragma once

#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/web/HttpTransfer.h"

namespace Orvid {

class TransferThread {
public:
    TransferThread();
    ~TransferThread();

    void Start(std::shared_ptr<HttpTransfer> transfer) { Post({std::move(transfer), false}); }
    void Cancel(std::shared_ptr<HttpTransfer> transfer) { Post({std::move(transfer), true}); }

private:
    struct Order {
        std::shared_ptr<HttpTransfer> transfer;
        bool isCancellation;
    };

    void Post(Order order);
    void Run(const std::stop_token& stop);
    void FollowOrders();
    void End(CURL* handle, CURLcode outcome);

    std::unique_ptr<CURLM, CurlMultiCleanup> multi;
    std::mutex mutex;
    std::vector<Order> orders;                                         // Under the mutex.
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> running;  // The thread's own.
    std::jthread thread;
};

}  // namespace Orvid
