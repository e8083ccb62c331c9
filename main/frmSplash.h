#pragma once

#include <QDialog>

class QTimer;

// The start-up picture. Its timer fires once, 750 ms after it shows, and runs the start-up steps:
// the first start of this version (password cleared, tutorial shown) and the log-in.
// Rejected when the user cancels the log-in: the program then ends.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    QTimer *Timer1() const { return m_timer; }

signals:
    // Once, as soon as the picture is on screen: the start-up's reads can run behind it.
    void mostrado();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void Timer1_Timer();

    QTimer *m_timer;
    bool m_mostrado = false;
};
