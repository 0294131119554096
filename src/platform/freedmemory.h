#pragma once

// Gives the memory the program has freed back to the system, where the C
// library keeps it for later allocations otherwise: the start-up's heap (the
// form, the file's parse) is far larger than what a program idling in the tray needs.
void ReturnFreedMemory();

// Keeps every thread's allocations in the heap the program starts with: the
// C library would give each of Qt's helper threads (the X connection's reader
// and the like) a heap of its own, whose pages stay resident while they idle.
// Called before any thread starts.
void ShareOneHeapWithEveryThread();
