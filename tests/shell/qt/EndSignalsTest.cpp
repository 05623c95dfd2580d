// The signals that end the run arrive as one event of the event loop, and go back to their
// default action with the object that caught them.
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

#include "shell/qt/EndSignals.h"

using namespace kelvora;

class EndSignalsTest : public QObject {
  Q_OBJECT
 private slots:
  void arriveOnceInTheEventLoop();
};

void EndSignalsTest::arriveOnceInTheEventLoop() {
  {
    EndSignals caught;
    QSignalSpy received(&caught, &EndSignals::received);
    // One at a time: a second one catches nothing.
    EndSignals second;
    QSignalSpy none(&second, &EndSignals::received);
    QCOMPARE(::raise(SIGTERM), 0);
    QCOMPARE(::raise(SIGHUP), 0);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.front().front().toInt(), SIGHUP);
    QCOMPARE(::raise(SIGINT), 0);
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.back().front().toInt(), SIGINT);
    QCOMPARE(none.count(), 0);
  }
  struct sigaction action {};
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    QCOMPARE(::sigaction(signal, nullptr, &action), 0);
    QVERIFY(action.sa_handler == SIG_DFL);
  }
}

QTEST_MAIN(EndSignalsTest)
#include "EndSignalsTest.moc"
