// Bases that count their users. The count decides when CCOnDestroy runs, not how long the object lasts: make one with
// New and hold it by Ref, and it stays valid after CCOnDestroy too. Counting is safe on any thread, unless the class
// declares that its counts change on one thread only.
#pragma once

#include "core/OptionalText.h"

namespace Morvane {

class QvBaseRef : public Entity {
public:
    // Starts at 1 and has no lower bound.
    int GetReferenceCount() const { return mReferenceCount.load(std::memory_order_relaxed); }

    // Both give the new count.
    virtual int CCAddRef() { return ChangeCount(1); }
    virtual int CCRelease(int /*ret*/, const std::string& /*reason*/) { return ChangeCount(-1); }

protected:
    // Counts that change on one thread only need no locked instruction, which would wait for every write before it.
    struct OnOneThread {};
    QvBaseRef() = default;
    explicit QvBaseRef(OnOneThread) : mIsCountedOnOneThread(true) {}

private:
    int ChangeCount(int change) {
        if (!mIsCountedOnOneThread) return mReferenceCount.fetch_add(change) + change;
        const int count = mReferenceCount.load(std::memory_order_relaxed) + change;
        mReferenceCount.store(count, std::memory_order_relaxed);
        return count;
    }

    std::atomic<int> mReferenceCount = 1;
    const bool mIsCountedOnOneThread = false;
};

class QvCCRef : public QvBaseRef {
public:
    using QvBaseRef::QvBaseRef;

    int CCRelease(int ret, const std::string& reason) override {
        const int count = QvBaseRef::CCRelease(ret, reason);
        if (count == 0) {
            const AnyRef held(this);  // CCOnDestroy may drop the last Ref.
            CCOnDestroy(ret, reason);
        }
        return count;
    }

    // Each time a release brings the count to exactly 0, on the releasing thread.
    virtual void CCOnDestroy(int /*ret*/, const std::string& /*reason*/) {}
};

class QvCCObject : public QvCCRef {
public:
    void SetObject(int objType, OptionalText objName) {
        mObjectType = objType;
        mObjectName = std::move(objName);
    }
    int GetObjectType() const { return mObjectType; }
    const OptionalText& GetObjectName() const { return mObjectName; }

private:
    int mObjectType = 0;
    OptionalText mObjectName;
};

}  // namespace Morvane
