#include "platform/writereason.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cerrno>

#include "printers.h"

namespace {

// The reason is the error box's second line: always Russian, never the
// system's English, also for a number the table does not name.
TEST(WriteReasonTest, EveryErrnoHasARussianReason) {
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  for (int error = 1; error < 140; ++error) {
    SCOPED_TRACE(error);
    const QString reason = SystemWriteReason(error);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reason.contains(latin)) << reason.toStdString();
  }
}

TEST(WriteReasonTest, ReasonsNamedAndGeneral) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {
      {ENOSPC, "Нет места на диске"},
      {EBUSY, "Файл или устройство заняты"},
      {EXDEV, "Файл и его папка на разных файловых системах"},
      {EWOULDBLOCK, "Ресурс временно недоступен"},
      {EDOM, "Системная ошибка № 33"},
      {4000, "Системная ошибка № 4000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemWriteReason(c.error), QString::fromUtf8(c.reason)) << c.error;
  }
}

}  // namespace
