/*
 * Children keep the order they were added in, and at() throws for an index outside it.
 */
#include "launcher/menuitem.h"

void TMenuItem::Add(TMenuItem* child) { children_.push_back(child); }

int TMenuItem::Count() const { return static_cast<int>(children_.size()); }

TMenuItem* TMenuItem::Items(int index) const { return children_.at(static_cast<size_t>(index)); }

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}
