// The handler the process manager is given. The manager keeps it for the
// rest of the process and may report at any time, also after the
// acceleration window is gone (shut-down destroys the windows before it
// releases the manager), so it is a process-lifetime object that forwards
// only to a window that still exists.
#pragma once
#include "contracts/ProcessManager.h"

// The one relay; never freed.
IProcMgrEventHandler* GetAcceHandlerRelay();
// The window reports go to, or null; a window clears itself when it goes.
void SetAcceRelayTarget(IProcMgrEventHandler* target);
IProcMgrEventHandler* GetAcceRelayTarget();
