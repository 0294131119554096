#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A menu entry independent of any widget: caption, picture number, child
// entries and a click event. Children are not owned; the pop-up menu owns
// every entry made for it.
class TMenuItem {
 public:
  virtual ~TMenuItem() = default;

  QString Caption;
  int ImageIndex = -1;
  std::function<void(TMenuItem* sender)> OnClick;

  void Add(TMenuItem* child);
  // Children that make gives when they are first looked at (Items, or an Add
  // after them), in place before any added later: a menu of many submenus
  // then holds the entries of those never opened as no more than what make
  // keeps. make gives exactly count children; Count() counts them at once.
  void AddLater(int count, std::function<std::vector<TMenuItem*>()> make);
  int Count() const;
  TMenuItem* Items(int index) const;
  // Fires OnClick, when set, with this entry as the sender.
  void Click();

 private:
  struct Later {
    int count;
    std::function<std::vector<TMenuItem*>()> make;
  };
  void MakeLaterChildren() const;

  mutable std::vector<TMenuItem*> children_;
  mutable std::unique_ptr<Later> later_;
};

// A pop-up menu: its top-level entries and the ownership of every entry.
class TPopupMenu {
 public:
  TMenuItem& Items() { return root_; }
  const TMenuItem& Items() const { return root_; }

  // Takes ownership; the entry lives as long as the menu.
  template <class Entry>
  Entry* Own(std::unique_ptr<Entry> entry) {
    Entry* raw = entry.get();
    owned_.push_back(std::move(entry));
    return raw;
  }

 private:
  TMenuItem root_;
  std::vector<std::unique_ptr<TMenuItem>> owned_;
};
