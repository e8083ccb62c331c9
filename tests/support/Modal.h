#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// The owner of every pending whenModal watch; the Fixture ends them with the test.
inline QObject *modalWatches()
{
    static QObject *owner = new QObject(qApp);
    return owner;
}

inline void cancelModalWatches()
{
    qDeleteAll(modalWatches()->children());
}

// For code that really calls exec(): once a modal window of type T shows up (within timeoutMs),
// `act` runs on it; it should close the window. Keep the assertions outside `act`: record what
// you need and check it after the exec() returns. Returns a flag that tells whether it ran.
template <typename T>
std::shared_ptr<bool> whenModal(std::function<void(T *)> act, int timeoutMs = 5000)
{
    auto ran = std::make_shared<bool>(false);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto *timer = new QTimer(modalWatches());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            act(window);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return ran;
}
