#include "launcher/newcopy.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "platform/processend.h"

namespace {

// Lives until one of the two outcomes has run.
class NewCopyWatch : public QObject {
 public:
  NewCopyWatch(const QString& executable, QObject& context, std::function<void()> running,
               std::function<void(const ERestartFailed&)> failed)
      : QObject(&context),
        executable_(executable),
        running_(std::move(running)),
        failed_(std::move(failed)) {}

  void Start(qint64 pid, std::chrono::milliseconds trial) {
    QTimer::singleShot(trial, this, [this] { Finish(true); });
    end_ = std::make_unique<ProcessEnd>(pid);
    if (end_->Descriptor() >= 0) {
      ended_ = new QSocketNotifier(qintptr(end_->Descriptor()), QSocketNotifier::Read, this);
      connect(ended_, &QSocketNotifier::activated, this, [this] { Finish(false); });
      return;
    }
    if (end_->EndedAlready()) {
      // Gone already, and reaped.
      QTimer::singleShot(0, this, [this] { Finish(false); });
      return;
    }
    // A kernel without process descriptors: asked now and then instead.
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this, pid] {
      if (!ProcessExists(pid)) Finish(false);
    });
    poll_->start(20);
  }

 private:
  void Finish(bool lasted) {
    if (done_) return;
    done_ = true;
    // The callback may open a box whose nested loop keeps deleteLater from
    // running; an ended process's descriptor stays readable all that while.
    if (ended_) ended_->setEnabled(false);
    if (poll_) poll_->stop();
    end_.reset();
    deleteLater();
    if (lasted) {
      running_();
    } else {
      failed_(ERestartFailed(executable_, open_reason::NewCopyEnded()));
    }
  }

  QString executable_;
  std::function<void()> running_;
  std::function<void(const ERestartFailed&)> failed_;
  std::unique_ptr<ProcessEnd> end_;
  QSocketNotifier* ended_ = nullptr;
  QTimer* poll_ = nullptr;
  bool done_ = false;
};

}  // namespace

void WatchNewCopy(const QString& executable, qint64 pid, std::chrono::milliseconds trial,
                  QObject& context, std::function<void()> running,
                  std::function<void(const ERestartFailed&)> failed) {
  auto* watch = new NewCopyWatch(executable, context, std::move(running), std::move(failed));
  watch->Start(pid, trial);
}
