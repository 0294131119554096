#pragma once

// How often anything in the process has set, unset or put an environment
// variable: the test executable stands in for the C library's calls.
int EnvironmentWrites();
