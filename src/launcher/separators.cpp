#include "launcher/separators.h"

#include <cstddef>

std::vector<bool> ShownEntries(const std::vector<bool>& isSeparator) {
  const std::size_t count = isSeparator.size();
  std::vector<bool> shown(count, true);
  bool entryBefore = false;       // a shown non-separator precedes
  bool separatorPending = false;  // a separator is shown since that entry
  for (std::size_t i = 0; i < count; ++i) {
    if (!isSeparator[i]) {
      entryBefore = true;
      separatorPending = false;
      continue;
    }
    shown[i] = entryBefore && !separatorPending;
    if (shown[i]) separatorPending = true;
  }
  // A separator left without an entry after it stands last.
  for (std::size_t i = count; i-- > 0 && isSeparator[i];) shown[i] = false;
  return shown;
}
