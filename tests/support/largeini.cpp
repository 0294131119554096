/*
 * Spends a byte budget on section names, then pads by total file size.
 */
#include "largeini.h"

QByteArray IniPastItsMenu() {
  QByteArray bytes = "[mainlist]\r\np0=Games\r\n";
  qsizetype room = 16383 - 9;  // "mainlist" and its separator
  for (int n = 0; room > 120; ++n) {
    const QByteArray name = "Item " + QByteArray::number(n) + ' ' + QByteArray(90, 'x');
    bytes += '[' + name + "]\r\ncomand=run " + QByteArray::number(n) + "\r\nitem=0\r\n";
    room -= name.size() + 1;
  }
  // The loop leaves room at 84, so 83 letters plus a separator use it up exactly.
  bytes += '[' + QByteArray(room - 1, 'L') + "]\r\ncomand=last\r\n";
  const qsizetype listed = bytes.size();
  // Takes the total to reach, not an amount to add; numbering restarts per call, so names repeat.
  const auto later = [&bytes](qsizetype size) {
    for (int n = 0; bytes.size() < size; ++n) {
      bytes += "[Later " + QByteArray::number(n) + "]\r\ncomand=later\r\n; a comment\r\n";
    }
  };
  later(10 * listed);
  bytes += "[Far]\r\ncomand=far\r\n";
  later(bytes.size() + (qsizetype(300) << 10));
  return bytes + "[Last]\r\ncomand=last";
}
