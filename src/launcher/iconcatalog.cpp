#include "launcher/iconcatalog.h"

namespace {

QStringList MakeCaptions() {
  return {
      QStringLiteral("Без иконки"),
      QStringLiteral("Internet Explorer"),
      QStringLiteral("Opera"),
      QStringLiteral("FireFox"),
      QStringLiteral("FlashGet"),
      QStringLiteral("ICQ"),
      QStringLiteral("IP tools"),
      QStringLiteral("Delphi 6"),
      QStringLiteral("Delphi 2005"),
      QStringLiteral("Windows Media"),
      QStringLiteral("Winamp"),
      QStringLiteral("Foobar2000"),
      QStringLiteral("WinRar"),
      QStringLiteral("3Ds MAX"),
      QStringLiteral("PhotoShop CS2"),
      QStringLiteral("Total Commander"),
      QStringLiteral("Nero"),
      QStringLiteral("Пасьянс Паук"),
      QStringLiteral("call of duty"),
      QStringLiteral("Сапер"),
      QStringLiteral("Солитер"),
      QStringLiteral("Червы"),
      QStringLiteral("Мой компьютер"),
      QStringLiteral("Проводник"),
      QStringLiteral("Alcohol 120"),
      QStringLiteral("Папка"),
      QStringLiteral("Error"),
      QStringLiteral("Мир"),
      QStringLiteral("Козина"),
      QStringLiteral("Paint"),
      QStringLiteral("Пуск"),
      QStringLiteral("Power"),
      QStringLiteral("Сетка"),
      QStringLiteral("Floppy 3.5"),
      QStringLiteral("Открытая папка"),
      QStringLiteral("Предупреждение"),
      QStringLiteral("Windows Movie Maker"),
      QStringLiteral("WordPad"),
      QStringLiteral("Калькулятор"),
      QStringLiteral("Командная строка"),
      QStringLiteral("Блокнот"),
  };
}

}  // namespace

const QStringList& IconCatalogCaptions() {
  static const QStringList captions = MakeCaptions();
  return captions;
}

bool IsCatalogPicture(int index) { return index >= 0 && index < IconCatalogCaptions().size(); }
