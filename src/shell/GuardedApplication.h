// The program's QApplication: the last line of defence against an exception
// that a handler did not catch. It is shown and the program goes on, instead
// of unwinding through Qt's event loop.
#pragma once

#include <QApplication>

namespace orvanel::shell {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orvanel::shell
