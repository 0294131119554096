#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <QTranslator>

#include "app/qttranslation.h"
#include "formfixture.h"
#include "printers.h"

namespace {

QString Text(QWidget& widget, QAccessible::Text which) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  return accessible ? accessible->text(which) : QStringLiteral("(not accessible)");
}

// The controls that label another one name it for a screen reader.
QStringList LabelledBy(QWidget& widget) {
  QStringList labels;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  if (!accessible) return labels;
  for (const auto& relation : accessible->relations(QAccessible::Label))
    labels.append(relation.first->text(QAccessible::Name));
  return labels;
}

bool HasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.script() == QChar::Script_Cyrillic) return true;
  return false;
}

class AccessibleNamesTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Open(kFixtureIni);
  }
  void TearDown() override {
    // Other widget tests expect Qt's English.
    delete QCoreApplication::instance()->findChild<QTranslator*>(QString(),
                                                                 Qt::FindDirectChildrenOnly);
    FormFixture::TearDown();
  }

  QWidget& Control(const char* name) {
    auto* widget = form().findChild<QWidget*>(QLatin1String(name));
    if (!widget) ADD_FAILURE() << "no control " << name;
    return widget ? *widget : form();
  }
};

TEST_F(AccessibleNamesTest, EachControlIsNamedAsTheUserSeesIt) {
  const struct {
    const char* control;
    const char* name;
    const char* description;  // the hint
    const char* label;        // the label linked to it; empty: none
  } cases[] = {
      // Qt links no label to a list: it is named on its own.
      {"mainmenu", "Главное меню", "", ""},
      {"Listmenu", "Вложенные пункты", "", ""},
      {"captionmainmenu", "Надпись", "", "Надпись"},
      {"captionpunkt", "Надись", "", "Надись"},
      {"comand", "Комада", "", "Комада"},
      {"ComboIcons", "Иконка", "", "Иконка"},
      {"Button1", "Выбрать файл команды", "", ""},
      {"savebutton", "Сохранить", "", ""},
      {"BitBtn1", "Добавить новое меню", "Добавить новое меню", ""},
      {"BitBtn2", "Удалить выбранное меню", "Удалить выбранное меню", ""},
      {"BitBtn3", "Добавить новый путкт", "Добавить новый путкт", ""},
      {"BitBtn4", "Удалить Выбранный пункт", "Удалить Выбранный пункт", ""},
      {"BitBtn5", "Перезапустить", "Перезапустить", ""},
      {"Memo1", "О программе", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget& control = Control(c.control);
    EXPECT_EQ(Text(control, QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(Text(control, QAccessible::Description), QString::fromUtf8(c.description));
    // The group box around a control labels it too, after its own label.
    if (*c.label) {
      EXPECT_EQ(LabelledBy(control).value(0), QString::fromUtf8(c.label));
    }
  }
  EXPECT_EQ(Text(*form().ComboIcons->view(), QAccessible::Name), QStringLiteral("Иконка"))
      << "the picker's open list";
}

// A check of the whole window, for controls added later: whatever takes the
// focus or can be pressed is named in Russian, and no two fields that take
// text share a name, or a screen reader could not tell them apart.
TEST_F(AccessibleNamesTest, EveryControlHasARussianNameAndFieldsHaveTheirOwn) {
  UseQtRussian();  // where Qt's own Russian is missing, its few texts stay English
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  const bool russianQt =
      QCoreApplication::translate("QTabBar", "Scroll Left") != QLatin1String("Scroll Left");
  QSet<QString> fieldNames;
  QStringList fields;
  for (QWidget* widget : form().findChildren<QWidget*>()) {
    const bool control =
        widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget) != nullptr;
    // The parts that Qt makes inside a control (a list's viewport and scroll
    // bars, the picker's open list) are read as part of it, and the pages
    // hand their focus to their tab bar.
    if (!control || qobject_cast<QAbstractItemView*>(widget->parentWidget()) ||
        widget->focusProxy() || widget->window() != &form())
      continue;
    const QString name = Text(*widget, QAccessible::Name);
    SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
    EXPECT_FALSE(name.isEmpty());
    if (russianQt || !widget->objectName().startsWith(QLatin1String("Scroll"))) {
      EXPECT_TRUE(HasCyrillic(name)) << name.toStdString();
    }
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)) {
      EXPECT_FALSE(fieldNames.contains(name)) << "two fields are named " << name.toStdString();
      fieldNames.insert(name);
      fields.append(widget->objectName());
    }
  }
  // The filter above must not pass over a field, or its name went unchecked.
  fields.sort();
  EXPECT_EQ(fields, (QStringList{QStringLiteral("ComboIcons"), QStringLiteral("captionmainmenu"),
                                 QStringLiteral("captionpunkt"), QStringLiteral("comand")}));
}

TEST_F(AccessibleNamesTest, TheTabBarsScrollButtonsAreNamedInRussianOnceQtsRussianLoads) {
  QTabBar* bar = form().PageControl->tabBar();
  auto* left = bar->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
  auto* right = bar->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
  ASSERT_NE(left, nullptr) << "Qt's tab bar names its buttons otherwise now";
  ASSERT_NE(right, nullptr);
  if (!UseQtRussian()) GTEST_SKIP() << "Qt's Russian translations are not installed";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(Text(*left, QAccessible::Name), QStringLiteral("Прокрутить влево"));
  EXPECT_EQ(Text(*right, QAccessible::Name), QStringLiteral("Прокрутить вправо"));
}

}  // namespace
