#pragma once

class QComboBox;
class TImageList;

// Fills the picture picker with the catalog: row n shows picture n and its
// caption, rows 16 pixels high, 8 of them when open in every style, in a list
// as wide as its widest row and named as the picker is; nothing selected.
void FillIconPicker(QComboBox& picker, const TImageList& pictures);
