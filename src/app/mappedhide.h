#pragma once

#include <QObject>

class QWidget;

// Hides a window once the window system has mapped it. On X11 a window the
// program unmaps while the window manager has yet to carry out its map (a
// busy manager, at login) is mapped and framed by the manager all the same,
// and stays on the screen as a frame the program no longer draws.
class MappedHide : public QObject {
  Q_OBJECT

 public:
  explicit MappedHide(QWidget& window);

  // Hides the window now when it is mapped or not shown, else as soon as
  // it is mapped.
  void Request();
  // Drops a hide still waiting: the window was shown on purpose meanwhile.
  void Cancel();
  // Whether a hide waits for the window's map: the window is on its way off
  // the screen, though Qt counts it shown.
  bool Pending() const { return pending_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  bool pending_ = false;
};

// Whether window has a hide waiting for its map (a MappedHide of its own).
bool HideWaitsForMap(const QWidget& window);
