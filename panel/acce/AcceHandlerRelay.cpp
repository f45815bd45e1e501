#include "AcceHandlerRelay.h"

namespace {

class AcceHandlerRelay final : public IProcMgrEventHandler {
public:
    int OnUsageChanged() override { return target ? target->OnUsageChanged() : 1; }
    int OnListReady() override { return target ? target->OnListReady() : 1; }

    IProcMgrEventHandler* target = nullptr;
};

// Trivially destructible: valid from the first call to the very end of the
// process, exit-time destructors included.
AcceHandlerRelay& Relay() {
    static AcceHandlerRelay relay;
    return relay;
}

}  // namespace

IProcMgrEventHandler* GetAcceHandlerRelay() {
    return &Relay();
}

void SetAcceRelayTarget(IProcMgrEventHandler* target) {
    Relay().target = target;
}

IProcMgrEventHandler* GetAcceRelayTarget() {
    return Relay().target;
}
