/*
 * Checks a newly built main window against its layout: the window's size and flags, the place and
 * caption of the editor's controls, the Tab order and the text of the About page. The fixture
 * creates a new window for every test, and none of these tests writes a configuration file, so
 * they see the form's own setup and not loaded menus. The editor's controls go through one table,
 * whose rows a single parameterised test looks up by object name.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <algorithm>

#include "formfixture.h"

namespace {

class FormDescriptionTest : public FormFixture {
 protected:
  void SetUp() override {
    // Comes first, since it checks the temporary directory from which CreateForm takes the
    // configuration path.
    FormFixture::SetUp();
    CreateForm();
  }
};

TEST_F(FormDescriptionTest, WindowIsFixedAtTheTopLeftWithoutMaximise) {
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Вихрелист V 1.0"));
  EXPECT_EQ(form().size(), QSize(407, 316));
  // Equal minimum and maximum sizes are what keep the user from resizing the window; the size
  // alone would not.
  EXPECT_EQ(form().minimumSize(), QSize(407, 316));
  EXPECT_EQ(form().maximumSize(), QSize(407, 316));
  EXPECT_EQ(form().pos(), QPoint(0, 0));
  const Qt::WindowFlags flags = form().windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(form().font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(form().font().pointSize(), 8);
  EXPECT_FALSE(form().windowIcon().isNull());
}

TEST_F(FormDescriptionTest, PagesStartOnTheEditor) {
  // A fatal check, as the pages and tab texts below are read by index.
  ASSERT_EQ(form().PageControl->count(), 2);
  EXPECT_EQ(form().PageControl->widget(0), form().TabSheet1);
  EXPECT_EQ(form().PageControl->widget(1), form().TabSheet2);
  EXPECT_EQ(form().PageControl->tabText(0), QStringLiteral("Настройка меню"));
  EXPECT_EQ(form().PageControl->tabText(1), QStringLiteral("О программе"));
  EXPECT_EQ(form().PageControl->currentIndex(), 0);
}

// One row of the layout. The geometry is relative to the named parent, not to the window: Label3
// at (8, 16) in GroupBox1, itself at (232, 0), stands at (240, 16) on TabSheet1.
struct ControlCase {
  const char* name;
  const char* parent;
  QRect geometry;
  const char* text;  // caption, title or hint, whichever the control shows
};

// GoogleTest finds this through the type's namespace and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlTableTest : public FormDescriptionTest,
                         public testing::WithParamInterface<ControlCase> {};

// A button with only an icon has no text, so its hint is taken instead: BitBtn1 gives "Добавить
// новое меню", while Button1 gives its own "...". Lists, edits and the combo box fall through to
// an empty string, which equals the "" in their rows.
QString ShownText(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  if (auto* button = qobject_cast<const QPushButton*>(widget)) {
    return button->text().isEmpty() ? button->toolTip() : button->text();
  }
  return {};
}

TEST_P(ControlTableTest, StandsWhereTheLayoutSays) {
  const ControlCase& c = GetParam();
  // The search goes down through all levels of children, so a control moved into another group box
  // would still be found; the parent is therefore checked separately.
  const auto* widget = form().findChild<QWidget*>(QString::fromLatin1(c.name));
  ASSERT_NE(widget, nullptr) << c.name;
  EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
  EXPECT_EQ(ShownText(widget), QString::fromUtf8(c.text));
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    // A label grows to its text in a face wider than the layout's, and only then.
    EXPECT_EQ(label->pos(), c.geometry.topLeft());
    EXPECT_EQ(label->height(), c.geometry.height());
    // For Label1, 72 wide in the table, a text that asks for 80 gives an expected width of 80, and
    // one that asks for 60 leaves it at 72.
    EXPECT_EQ(label->width(), std::max(c.geometry.width(), label->sizeHint().width()));
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  } else {
    EXPECT_EQ(widget->geometry(), c.geometry);
  }
}

// Captions are compared letter for letter, so a spelling changed on the form has to be changed in
// its row too.
INSTANTIATE_TEST_SUITE_P(
    EditorPage, ControlTableTest,
    testing::Values(
        ControlCase{"Label1", "TabSheet1", {8, 0, 72, 13}, "Главное меню"},
        ControlCase{"mainmenu", "TabSheet1", {8, 15, 105, 210}, ""},
        ControlCase{"Label2", "TabSheet1", {120, 0, 99, 13}, "Вложенные пункты"},
        ControlCase{"Listmenu", "TabSheet1", {120, 15, 105, 210}, ""},
        ControlCase{"GroupBox1", "TabSheet1", {232, 0, 161, 65}, "Свойства главного меню"},
        ControlCase{"Label3", "GroupBox1", {8, 16, 43, 13}, "Надпись"},
        ControlCase{"captionmainmenu", "GroupBox1", {8, 32, 145, 21}, ""},
        ControlCase{"GroupBox2", "TabSheet1", {232, 64, 161, 161}, "Свойство пункта"},
        ControlCase{"Label4", "GroupBox2", {8, 16, 37, 13}, "Надись"},
        ControlCase{"captionpunkt", "GroupBox2", {8, 32, 145, 21}, ""},
        ControlCase{"Label5", "GroupBox2", {8, 56, 38, 13}, "Комада"},
        ControlCase{"comand", "GroupBox2", {8, 72, 97, 21}, ""},
        ControlCase{"Button1", "GroupBox2", {112, 72, 35, 21}, "..."},
        ControlCase{"Label6", "GroupBox2", {8, 100, 37, 13}, "Иконка"},
        ControlCase{"ComboIcons", "GroupBox2", {8, 115, 145, 22}, ""},
        ControlCase{"savebutton", "TabSheet1", {232, 231, 161, 25}, "Сохранить"},
        ControlCase{"BitBtn1", "TabSheet1", {8, 232, 49, 25}, "Добавить новое меню"},
        ControlCase{"BitBtn2", "TabSheet1", {64, 232, 49, 25}, "Удалить выбранное меню"},
        ControlCase{"BitBtn3", "TabSheet1", {120, 232, 49, 25}, "Добавить новый путкт"},
        ControlCase{"BitBtn4", "TabSheet1", {176, 232, 49, 25}, "Удалить Выбранный пункт"},
        ControlCase{"BitBtn5", "TabSheet1", {368, 260, 27, 25}, "Перезапустить"},
        ControlCase{"Label7",
                    "TabSheet1",
                    {8, 272, 353, 13},
                    "Все изменения вступят в силу только после перезагрузки программы"}),
    [](const testing::TestParamInfo<ControlCase>& tested) {
      // The object name is also the end of the test's name, so it must be unique in the table and
      // hold only letters, digits or underscores.
      return std::string(tested.param.name);
    });

TEST_F(FormDescriptionTest, EditorControlsHaveTheirKindsAndSettings) {
  for (QListWidget* list : {form().mainmenu, form().Listmenu}) {
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    // Rows have to stay in the order they were added: an item refers to its main menu by position,
    // as item=1 does to the second.
    EXPECT_FALSE(list->isSortingEnabled());
  }
  EXPECT_FALSE(form().ComboIcons->isEditable());
  EXPECT_EQ(form().ComboIcons->maxVisibleItems(), 8);
  EXPECT_EQ(form().ComboIcons->iconSize(), QSize(16, 16));
  // Red, as dark or light as the palette needs (readablered_test).
  const QColor notice = form().Label7->palette().color(QPalette::WindowText);
  // Hue 0 at full saturation fits dark and light reds alike: (255, 0, 0) and (128, 0, 0) both
  // pass, while a grey has hue -1.
  EXPECT_EQ(notice.hslHue(), 0) << notice.name().toStdString();
  EXPECT_EQ(notice.hslSaturation(), 255) << notice.name().toStdString();
  EXPECT_EQ(form().Label7->font().family(), QStringLiteral("Tahoma"));
  for (const QLabel* label : form().findChildren<QLabel*>()) {
    EXPECT_EQ(label->font().pointSize(), 8) << label->objectName().toStdString();
  }
}

TEST_F(FormDescriptionTest, TabGoesThroughTheEditorInItsOrder) {
  // ComboIcons comes before Button1 although it stands lower in the group box (115 against 72), so
  // this order cannot be worked out from the geometry.
  const QStringList expected = {QStringLiteral("mainmenu"),        QStringLiteral("Listmenu"),
                                QStringLiteral("captionmainmenu"), QStringLiteral("captionpunkt"),
                                QStringLiteral("comand"),          QStringLiteral("ComboIcons"),
                                QStringLiteral("Button1"),         QStringLiteral("savebutton"),
                                QStringLiteral("BitBtn1"),         QStringLiteral("BitBtn2"),
                                QStringLiteral("BitBtn3"),         QStringLiteral("BitBtn4"),
                                QStringLiteral("BitBtn5")};
  QStringList order;
  QWidget* widget = form().mainmenu;
  // The focus chain is a ring, so the walk ends when it is back at mainmenu; the condition stands
  // at the end because the walk also starts there.
  do {
    // The chain also holds widgets that Tab skips and those outside the editor page; they are left
    // out.
    if ((widget->focusPolicy() & Qt::TabFocus) && form().TabSheet1->isAncestorOf(widget)) {
      order.append(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != form().mainmenu);
  EXPECT_EQ(order, expected);
}

TEST_F(FormDescriptionTest, AboutPageHoldsTheSixteenLinesExactly) {
  // Spaces at the ends of lines count, the empty strings are blank lines, and the last line is a
  // single space.
  const QStringList expected = {
      QStringLiteral("Программа написана для дополнения к кнопке пуск и для "),
      QStringLiteral("удобного размещения постоянно вызываемых программ в "),
      QStringLiteral("удобном для пользователя варианте."),
      QString(),
      QStringLiteral("Идея пришла когда мне нужен был быстрый доступ к программам, "),
      QStringLiteral("которые я часто использую. Поэтому в месте с программой я в архив"),
      QStringLiteral("кинул и свой ini файл, который вы можете подкорректировать под "),
      QStringLiteral("свои нужды."),
      QString(),
      QStringLiteral("В будущем думаю над тем чтоб пользователь мог размещать свои "),
      QStringLiteral("иконки."),
      QString(),
      QStringLiteral("По всем вопросам, замечаниям и предложениям пишите на мыло "),
      QStringLiteral("e-mail: vikhrelist@example.org, ICQ: 000000000"),
      QStringLiteral("http://vikhrelist.example.org"),
      QStringLiteral(" ")};
  QStringList lines;
  // A text block is one line of the document however it is wrapped on the screen, so the memo's
  // width does not change the count.
  for (QTextBlock block = form().Memo1->document()->begin(); block.isValid();
       block = block.next()) {
    lines.append(block.text());
  }
  EXPECT_EQ(lines, expected);

  const QPlainTextEdit* memo = form().Memo1;
  EXPECT_EQ(memo->parentWidget(), form().TabSheet2);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->layoutDirection(), Qt::LeftToRight);
  // The memo has the window's background colour, so it looks like part of the page and not like a
  // field to type in.
  EXPECT_EQ(memo->palette().color(QPalette::Base), form().palette().color(QPalette::Window));
}

TEST_F(FormDescriptionTest, MemoFillsTheAboutPage) {
  // Made current before the window is shown, because a tab widget's hidden page may not have its
  // final size yet.
  form().PageControl->setCurrentIndex(1);
  form().show();
  // The memo's geometry is in its page's coordinates and rect() starts at (0, 0), so equality
  // means no margin on any side.
  EXPECT_EQ(form().Memo1->geometry(), form().TabSheet2->rect());
  EXPECT_EQ(form().PageControl->geometry(), form().rect());
}

}  // namespace
