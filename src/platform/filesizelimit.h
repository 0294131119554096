#pragma once

// Makes a write past the file size limit fail with an error, which the store
// reports with the file left as it was, rather than end the program. The
// signal is caught, not ignored: an ignored signal would stay ignored in every
// program the launcher starts. Called once, at start.
void FailWritesPastFileSizeLimit();
