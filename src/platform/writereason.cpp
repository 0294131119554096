/*
 * Turns the causes of a failed write into Russian text for the user. SystemWriteReason maps errno
 * values, while the other functions give fixed sentences or fill in one value. PartlyWrittenReason
 * takes a finished reason and builds a longer message around it.
 */
#include "platform/writereason.h"

#include <cerrno>

// Takes the number as an argument rather than reading errno, which a later library call could have
// changed.
QString SystemWriteReason(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return QStringLiteral("Нет места на диске");
    case EDQUOT:
      return QStringLiteral("Исчерпана дисковая квота");
    case EROFS:
      return QStringLiteral("Файловая система только для чтения");
    case EACCES:
    case EPERM:
      return QStringLiteral("Нет прав на запись");
    case EFBIG:
      return QStringLiteral("Превышен предельный размер файла");
    case ENOENT:
      return QStringLiteral("Папка не найдена");
    case ENOTDIR:
      return QStringLiteral("Часть пути не является папкой");
    case EISDIR:
      return QStringLiteral("На месте файла находится папка");
    case ELOOP:
      return QStringLiteral("Символические ссылки замкнуты в круг");
    case ENAMETOOLONG:
      return QStringLiteral("Слишком длинное имя файла");
    case EIO:
      return QStringLiteral("Ошибка ввода-вывода");
    case ETXTBSY:
      return QStringLiteral("Файл занят");
    case EMFILE:
    // EMFILE is the process's own limit on open files, ENFILE the whole system's; the user reads
    // the same for both.
    case ENFILE:
      return QStringLiteral("Открыто слишком много файлов");
    case ENOMEM:
    case ENOBUFS:
      return QStringLiteral("Не хватает памяти");
    case EBUSY:
      return QStringLiteral("Файл или устройство заняты");
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a case of its own would not compile.
    case EAGAIN:
      return QStringLiteral("Ресурс временно недоступен");
    case EINTR:
      return QStringLiteral("Операция прервана");
    case ENXIO:
    case ENODEV:
      return QStringLiteral("Устройство не найдено");
    case EXDEV:
      return QStringLiteral("Файл и его папка на разных файловых системах");
    case EINVAL:
      return QStringLiteral("Система отвергла операцию как недопустимую");
    case EMLINK:
      return QStringLiteral("Слишком много ссылок на файл");
    case EOVERFLOW:
      return QStringLiteral("Файл слишком велик");
    // ENOTSUP is the same number on Linux and is covered here.
    case EOPNOTSUPP:
    case ENOSYS:
      return QStringLiteral("Файловая система не поддерживает эту операцию");
    case ENOLCK:
      return QStringLiteral("Не удаётся заблокировать файл");
    case ETIMEDOUT:
      return QStringLiteral("Время ожидания истекло");
    case ESTALE:
    case ENOTCONN:
      return QStringLiteral("Сетевой диск недоступен");
    case EBADF:
      return QStringLiteral("Неверный дескриптор файла");
    case EEXIST:
      return QStringLiteral("Файл уже существует");
    default:
      break;
  }
  // The number stays in the text so that an unlisted error can still be looked up: 200 ends the
  // line with "№ 200".
  return QStringLiteral("Системная ошибка № %1").arg(errorNumber);
}

QString UnreadableFileReason() {
  return QStringLiteral("Файл не удаётся прочитать, а замена стёрла бы его текст");
}

QString NotARegularFileReason() { return QStringLiteral("Это не обычный файл"); }

QString OtherOwnerReason() {
  return QStringLiteral(
      "Файл принадлежит другому пользователю или группе, и замена отдала бы его вам");
}

QString OwnerNotKeptReason() {
  return QStringLiteral("Не удаётся сохранить владельца и группу файла");
}

// Says that the file has other hard links: a replacement takes over one name only, and the others
// would still lead to the old text.
QString HardLinksReason() {
  return QStringLiteral(
      "У файла есть другие имена (жёсткие ссылки), под которыми после замены остался бы старый "
      "текст");
}

QString LockTimeoutReason(std::chrono::milliseconds waited) {
  // Dividing as double keeps the fraction: 1500 ms reads "1.5" and 2000 ms reads "2".
  return QStringLiteral("Файл сохраняет другая копия программы, и за %1 с она не закончила")
      .arg(QString::number(double(waited.count()) / 1000.0));
}

QString FolderUnreadableReason() {
  return QStringLiteral(
      "Нет прав на чтение папки файла, а без них сохранение нельзя согласовать с другими копиями "
      "программы");
}

// firstName stands for the whole series of names in the message, which mentions the following ones
// without listing them.
QString TemporaryNamesTakenReason(const QString& firstName) {
  return QStringLiteral(
             "На месте каждого из имён новой копии файла («%1» и следующих) находятся папки")
      .arg(firstName);
}

// The template puts a full stop after reason, so reason should come without one, as the texts
// above do.
QString PartlyWrittenReason(const QString& reason) {
  return QStringLiteral(
             "%1. Файл записан лишь отчасти, и прежний текст вернуть не удалось: проверьте его")
      .arg(reason);
}
