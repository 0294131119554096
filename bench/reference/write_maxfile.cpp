// Writes the maximum-size configuration file, or with --runaway the
// 100,000,000-byte one, into the folder given, for the start-up comparison.
#include <QCoreApplication>
#include <QTextStream>

#include "maxfile.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const bool runaway = arguments.size() == 3 && arguments.at(1) == QLatin1String("--runaway");
  if (arguments.size() != 2 && !runaway) {
    QTextStream(stderr) << "usage: vikhrelist_maxfile [--runaway] FOLDER\n";
    return 2;
  }
  const QString folder = arguments.back();
  QTextStream(stdout) << (runaway ? WriteRunawayFile(folder) : WriteMaximumSizeFile(folder))
                      << '\n';
  return 0;
}
