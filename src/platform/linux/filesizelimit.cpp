/*
 * Gives SIGXFSZ an empty handler, so that a write past the file size limit fails with EFBIG
 * instead of ending the process.
 */
#include "platform/filesizelimit.h"

#include <csignal>

namespace {

void OnFileSizeLimit(int) {}

}  // namespace

void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, OnFileSizeLimit); }
