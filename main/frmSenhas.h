#pragma once

#include <QDialog>

// Sets or changes the log-in password (kept under the key its opener hands it) and the hint.
class frmSenhas : public QDialog
{
    Q_OBJECT

public:
    explicit frmSenhas(const QString &key = QStringLiteral("Entrar"), QWidget *parent = nullptr);

private:
    QString m_key;
};
