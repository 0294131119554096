#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The character that a caption's own "&" marks as its accelerator, upper-cased;
// a null QChar when it marks none ("&&" is a plain "&").
QChar AcceleratorMark(const QString& caption);

// A caption as a menu shows it: each single "&" mark left out, "&&" shown as one "&".
QString CaptionWithoutMarks(const QString& caption);

// The captions of one menu (separators left out) as they are to be shown:
// a caption with its own mark stays as it is; every other one gets "&" before
// its first digit or Latin letter that no other entry of the menu has taken,
// or stays unmarked when it has none free.
QStringList WithAutomaticAccelerators(const QStringList& captions);
