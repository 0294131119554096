#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "inifolder.h"
#include "printers.h"

// A fixture file from tests/config/data.
QByteArray FixtureBytes(const char* name);
