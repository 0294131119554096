/*
 * Turns the error number of a failed system call into a short Russian text for the user, and holds
 * the fixed texts for files that are refused rather than failed. The functions keep no state and
 * only build strings.
 */
#include "config/writereason.h"

#include <cerrno>
#include <cstring>

// Takes the number as an argument instead of reading errno, so the caller must save errno before
// another call overwrites it.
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
    // A write that may create its file meets this when a folder on the path is missing, hence the
    // folder in the text.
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
    // The process's own limit and the whole system's share one text.
    case ENFILE:
      return QStringLiteral("Открыто слишком много файлов");
    case ENOMEM:
      return QStringLiteral("Не хватает памяти");
    default:
      break;
  }
  // Numbers without a text of their own keep the number beside the system's wording, which comes
  // in the locale's encoding. EINVAL on Linux gives 22 and, in English, "Invalid argument".
  return QStringLiteral("Системная ошибка %1 (%2)")
      .arg(errorNumber)
      .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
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

QString HardLinksReason() {
  return QStringLiteral(
      "У файла есть другие имена (жёсткие ссылки), под которыми после замены остался бы старый "
      "текст");
}
