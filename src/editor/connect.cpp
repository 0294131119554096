/*
 * ConnectEditorPage has an empty body, so calling it changes nothing.
 */
#include "app/Main.h"

void TMainForm::ConnectEditorPage() {}
