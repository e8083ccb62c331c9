// Starting programs and the run-and-wait routine.
#include "Programs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Tests Module1::runAndWait and Programs::start against real processes. runAndWait takes a
// program, a second argument, a timeout in milliseconds and a message pointer. It returns true and
// leaves the message untouched on success. It returns false with "The process has timed out." on
// timeout, even with a zero timeout for a program that ends at once. When the program cannot
// start, it returns false with some other non-empty message. Programs::start reports whether the
// launch worked and does not wait for the program to end.
class ProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void endsInTime()
    {
        QString message = QStringLiteral("inalterada");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Module1::runAndWait(QStringLiteral("true"), 1, 5000, &message));
        QCOMPARE(message, QStringLiteral("inalterada")); // left as it was on success
        // Far under the 5000 ms limit, so a call that waited out the whole timeout would fail
        // here.
        QVERIFY(clock.elapsed() < 4000);
    }

    void zeroTimeOutFailsEvenWhenTheProgramEnded()
    {
        QString message;
        QVERIFY(!Module1::runAndWait(QStringLiteral("true"), 1, 0, &message));
        QCOMPARE(message, QStringLiteral("The process has timed out."));
    }

    void timesOutOnALongProgram()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("demora"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nsleep 10\n");
        script.close();
        // Owner-only permissions that include execute, so the script runs directly by its path.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString message;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Module1::runAndWait(program, 1, 300, &message));
        QCOMPARE(message, QStringLiteral("The process has timed out."));
        // The script sleeps ten seconds, so finishing under three shows the call gave up near its
        // 300 ms timeout.
        QVERIFY(clock.elapsed() < 3000);
    }

    void programThatCannotStart()
    {
        QString message;
        QVERIFY(!Module1::runAndWait(QStringLiteral("nao-existe-este-programa"), 1, 1000, &message));
        QVERIFY(!message.isEmpty());
        // Checked against Module1::TimedOut, so a start failure is reported with its own message,
        // not the timeout one.
        QVERIFY(message != Module1::TimedOut);
    }

    void startByNameDoesNotWait()
    {
        QVERIFY(!Programs::start(QStringLiteral("nao-existe-este-programa")));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Programs::start(QStringLiteral("true")));
        QVERIFY(clock.elapsed() < 2000);
    }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "tst_process.moc"
