#pragma once

#include "config/commitlock.h"

// The wait for another copy's commit as the program has it: the windows go
// on drawing and the cursor shows that the program is busy, while the user's
// clicks and keys are dropped until the wait is over, so that no second
// command starts inside the first. Needs a running application object.
CommitWait BusyWindowWait();

// Whether a BusyWindowWait is waiting: what reaches the program meanwhile
// other than as input to its windows (the tray icon's activations over
// D-Bus) is dropped on its word.
bool CommitWaitUnderway();
