// Writes the maximum-size configuration file into the folder given, for the
// start-up comparison.
#include <QCoreApplication>
#include <QTextStream>

#include "maxfile.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) {
    QTextStream(stderr) << "usage: vikhrelist_maxfile FOLDER\n";
    return 2;
  }
  QTextStream(stdout) << WriteMaximumSizeFile(arguments.at(1)) << '\n';
  return 0;
}
