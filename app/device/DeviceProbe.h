// What the device probes share: each is a component of the "RootDevice" object that is disabled while idle, and that
// reports once for each start.
#pragma once

#include "app/shell/QvMain.h"
#include "core/QvUtility.h"
#include "platform/base/ScopeExit.h"

namespace Morvane {

template <class Report>
class DeviceProbe : public Behaviour {
protected:
    // Takes the probe of that class off the device object, if it is there. It reports nothing more.
    template <class Probe>
    static void RemoveFromDevice() {
        Probe* probe = QvMain::RootDevice->GetComponent<Probe>();
        if (!probe) return;
        probe->GoIdle();
        QvUtility::Destroy(probe);
    }

    bool IsMeasuring() const { return IsEnabled() && report; }

    void Begin(Report func) {
        report = std::move(func);
        SetEnabled(true);
    }

    // Goes idle after the call, whatever that does: it may raise, or start the probe again.
    template <class... Results>
    void EndWith(Results... results) {
        const ScopeExit idle([this] { GoIdle(); });
        std::exchange(report, nullptr)(results...);
    }

private:
    void Awake() final { SetEnabled(false); }

    void GoIdle() {
        report = nullptr;
        if (!IsDestroyed()) SetEnabled(false);
    }

    Report report;
};

}  // namespace Morvane
