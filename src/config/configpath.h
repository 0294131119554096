#pragma once

#include <QString>

// The configuration file beside the running executable, worked out anew at
// every call so that the working directory never matters.
QString ConfigFilePath();
