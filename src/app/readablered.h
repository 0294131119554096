#pragma once

#include <QColor>
#include <initializer_list>

class QLabel;

// The contrast of two colours after their relative luminance (WCAG 2), from
// 1 (the same) to 21 (black on white). Text reads at 4.5 and more.
double ContrastRatio(const QColor& a, const QColor& b);

// The red nearest to pure red (its hue and saturation, the lightness moved as
// little as it must) that reads at a contrast of at least 4.5 on each of
// backgrounds: darker on light ones, lighter on dark ones.
QColor ReadableRed(std::initializer_list<QColor> backgrounds);

// Keeps label's text a red that reads on what is behind it, now and whenever
// the palette changes (a dark theme chosen while the program runs): the
// window, and on a page of tabs the pane the style draws there.
void KeepTextRedAndReadable(QLabel& label);
