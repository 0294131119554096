#pragma once

#include "config/exception.h"

// A caption that a command refuses before writing anything.
class ECaptionError : public Exception {
 public:
  using Exception::Exception;
};
