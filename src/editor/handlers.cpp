#include "app/Main.h"

void TMainForm::mainmenuClick(QObject* /*sender*/) {}
void TMainForm::ListmenuClick(QObject* /*sender*/) {}
void TMainForm::BitBtn1Click(QObject* /*sender*/) {}
void TMainForm::BitBtn2Click(QObject* /*sender*/) {}
void TMainForm::BitBtn3Click(QObject* /*sender*/) {}
void TMainForm::BitBtn4Click(QObject* /*sender*/) {}
void TMainForm::savebuttonClick(QObject* /*sender*/) {}
void TMainForm::Button1Click(QObject* /*sender*/) {}
void TMainForm::BitBtn5Click(QObject* /*sender*/) {}
