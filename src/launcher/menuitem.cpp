/*
 * Keeps a menu tree whose children may at first exist as just a count and a factory; adding or
 * indexing turns them into entries, while counting leaves them unmade.
 */
#include "launcher/menuitem.h"

void TMenuItem::Add(TMenuItem* child) {
  MakeLaterChildren();
  children_.push_back(child);
}

void TMenuItem::AddLater(int count, std::function<std::vector<TMenuItem*>()> make) {
  // later_ holds one batch, so an earlier one becomes entries before it is replaced.
  MakeLaterChildren();
  later_ = std::make_unique<Later>(Later{count, std::move(make)});
}

int TMenuItem::Count() const {
  return static_cast<int>(children_.size()) + (later_ ? later_->count : 0);
}

TMenuItem* TMenuItem::Items(int index) const {
  MakeLaterChildren();
  return children_.at(static_cast<size_t>(index));
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::MakeLaterChildren() const {
  if (!later_) return;
  // Taken first: make may look at this entry again.
  const std::unique_ptr<Later> later = std::move(later_);
  const std::vector<TMenuItem*> made = later->make();
  children_.insert(children_.end(), made.begin(), made.end());
}
