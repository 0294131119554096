#pragma once

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

// The application's style for one test, given back afterwards.
class StyleScope {
 public:
  explicit StyleScope(const QString& key) : previous_(QApplication::style()->name()) {
    QApplication::setStyle(QStyleFactory::create(key));
  }
  ~StyleScope() { QApplication::setStyle(QStyleFactory::create(previous_)); }

 private:
  QString previous_;
};
