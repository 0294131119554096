#pragma once

#include <QtGlobal>

// The window messages the main window handles by number. The Qt layer turns
// tray activations and minimizing into them.
namespace wm {
constexpr quint32 Null = 0x0000;
constexpr quint32 SysCommand = 0x0112;
constexpr quint32 User = 0x0400;
constexpr quint32 TrayNotify = User + 100;  // 0x0464
constexpr quint32 LButtonDown = 0x0201;
constexpr quint32 LButtonUp = 0x0202;
constexpr quint32 LButtonDblClk = 0x0203;
constexpr quint32 RButtonDown = 0x0204;
constexpr quint32 RButtonUp = 0x0205;
constexpr quint32 MouseMove = 0x0200;
constexpr quint32 MButtonUp = 0x0208;
}  // namespace wm

namespace sc {
constexpr quint32 Minimize = 0xF020;
constexpr quint32 Close = 0xF060;
}  // namespace sc

struct TMessage {
  quint32 Msg = 0;
  quintptr WParam = 0;
  qintptr LParam = 0;
  qintptr Result = 0;
};
