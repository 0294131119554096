/*
 * Passes a clicked entry's command to the opener, skipping empty commands.
 */
#include "launcher/mymenu.h"

void TMymenu::ItemClick(TMenuItem* /*sender*/) {
  if (Command.isEmpty()) return;
  shell_.Open(Command);
}
