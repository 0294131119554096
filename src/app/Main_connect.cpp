/*
 * Ties the editor page's lists and buttons to the form's handlers, then fills the icon picker and
 * sets button pictures; the constructor calls it after setupUi has made the controls.
 */
#include <QPushButton>

#include "app/Main.h"
#include "app/guarded.h"
#include "app/programpictures.h"
#include "editor/enterpress.h"
#include "editor/iconpicker.h"
#include "editor/listclicks.h"

void TMainForm::ConnectEditorPage() {
  WatchListClicks(*mainmenu, Guarded([this] { mainmenuClick(mainmenu); }));
  WatchListClicks(*Listmenu, Guarded([this] { ListmenuClick(Listmenu); }));

  const auto onClick = [this](QPushButton* button, void (TMainForm::*handler)(QObject*)) {
    // Button and handler are captured by value because the connection outlives this call.
    connect(button, &QPushButton::clicked, this,
            Guarded([this, button, handler] { (this->*handler)(button); }));
    PressOnEnter(*button);
  };
  onClick(BitBtn1, &TMainForm::BitBtn1Click);
  onClick(BitBtn2, &TMainForm::BitBtn2Click);
  onClick(BitBtn3, &TMainForm::BitBtn3Click);
  onClick(BitBtn4, &TMainForm::BitBtn4Click);
  onClick(savebutton, &TMainForm::savebuttonClick);
  onClick(Button1, &TMainForm::Button1Click);
  onClick(BitBtn5, &TMainForm::BitBtn5Click);

  // Row numbers double as icon numbers: ShowItem selects row 40 for icon 40, and savebuttonClick
  // stores the current row back as the icon.
  FillIconPicker(*ComboIcons, ImageList);
  const auto glyph = [](QPushButton* button, Glyph picture) {
    button->setIcon(GlyphIcon(picture));
    button->setIconSize(QSize(16, 16));
  };
  glyph(BitBtn1, Glyph::Add);
  glyph(BitBtn2, Glyph::Delete);
  glyph(BitBtn3, Glyph::Add);
  glyph(BitBtn4, Glyph::Delete);
  glyph(BitBtn5, Glyph::Restart);
}
