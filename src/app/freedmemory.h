#pragma once

// Gives the memory the program has freed back to the system, where the C
// library keeps it for later allocations otherwise: the start-up's heap (the
// form, the file's parse) is far larger than what a program idling in the tray needs.
void ReturnFreedMemory();
