#pragma once

#include <exception>
#include <utility>

#include "app/application.h"

// The handler wrapped for the point where an event enters the program: a
// button, a list click, a menu entry, the tray icon's queued activation, the
// timer, a queued call. An error the handler raises goes to the default error
// display there, so that no exception leaves a slot through Qt's code; the
// event's sender sees a handler that returned. TApplication::notify stays the
// backstop for errors raised in an event handler of Qt's own.
template <class Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)](auto&&... arguments)
             -> decltype(handler(std::forward<decltype(arguments)>(arguments)...), void()) {
    try {
      handler(std::forward<decltype(arguments)>(arguments)...);
    } catch (const std::exception& error) {
      ShowError(error);
    }
  };
}
