#pragma once

#include <QString>

// The PATH the system gives a program that has none: the folders of its
// standard programs, separated by ':'.
QString DefaultSystemPath();
