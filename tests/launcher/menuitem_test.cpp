/*
 * Checks entries promised to a TMenuItem through AddLater: they count at once, but the callback
 * that makes them runs only when one is first looked at, and only once. They also keep their place
 * before whatever is added after them.
 */
#include "launcher/menuitem.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

namespace {

QStringList Captions(const TMenuItem& parent) {
  QStringList captions;
  for (int i = 0; i < parent.Count(); ++i) captions.append(parent.Items(i)->Caption);
  return captions;
}

QStringList List(std::initializer_list<const char*> captions) {
  QStringList list;
  for (const char* caption : captions) list.append(QString::fromUtf8(caption));
  return list;
}

class LaterChildrenTest : public ::testing::Test {
 protected:
  // The menu owns the entry and the caller gets a plain pointer. A test's parent is a local and
  // goes before menu_, so its children outlive it.
  TMenuItem* Entry(const char* caption) {
    TMenuItem* entry = menu_.Own(std::make_unique<TMenuItem>());
    entry->Caption = QString::fromUtf8(caption);
    return entry;
  }

  // parent holds "before", then "b" and "c" promised for later; made counts the makings.
  void Promise(TMenuItem& parent, int& made) {
    parent.Add(Entry("before"));
    // The number promised must match what the callback returns, here two. The callback keeps a
    // reference to made, so the counter has to live as long as the parent may be looked at.
    parent.AddLater(2, [this, &made] {
      ++made;
      return std::vector<TMenuItem*>{Entry("b"), Entry("c")};
    });
  }

  TPopupMenu menu_;
};

TEST_F(LaterChildrenTest, AreCountedAtOnceAndMadeOnceWhenFirstLookedAt) {
  TMenuItem parent;
  int made = 0;
  Promise(parent, made);
  // One real entry and two promised ones; counting them must not run the callback.
  EXPECT_EQ(parent.Count(), 3);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(parent.Items(1)->Caption, QStringLiteral("b"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Captions(parent), List({"before", "b", "c"}));
  EXPECT_EQ(made, 1);
}

TEST_F(LaterChildrenTest, StandBeforeWhatIsAddedAfterThem) {
  // Both ways of adding must leave the order alone, whether or not the newcomer is itself only
  // promised: 1 + 2 + 1 entries make 4.
  const struct {
    const char* why;
    std::function<void(TMenuItem& parent, TMenuItem* after)> add;
  } ways[] = {
      {"an entry added", [](TMenuItem& parent, TMenuItem* after) { parent.Add(after); }},
      {"an entry promised for later",
       [](TMenuItem& parent, TMenuItem* after) {
         parent.AddLater(1, [after] { return std::vector<TMenuItem*>{after}; });
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.why);
    TMenuItem parent;
    int made = 0;
    Promise(parent, made);
    way.add(parent, Entry("after"));
    EXPECT_EQ(parent.Count(), 4);
    EXPECT_EQ(Captions(parent), List({"before", "b", "c", "after"}));
    EXPECT_EQ(made, 1);
  }
}

}  // namespace
