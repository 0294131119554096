#pragma once

#include <vector>

// Which entries of one menu are shown, given which of them are separator
// lines: a separator that would stand first or last is hidden, and of a run
// of separators only the first shows. Other entries always show.
std::vector<bool> ShownEntries(const std::vector<bool>& isSeparator);
