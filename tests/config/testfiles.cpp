/*
 * Reads a fixture by its name inside the data directory fixed at build time.
 */
#include "testfiles.h"

QByteArray FixtureBytes(const char* name) {
  return ReadBytes(QStringLiteral(CONFIG_TEST_DATA_DIR "/") + QLatin1String(name));
}
