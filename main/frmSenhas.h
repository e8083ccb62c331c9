#pragma once

#include "Keys.h"

#include <QDialog>

class QLineEdit;

// Sets or changes the log-in password (kept hashed under the key its opener hands it) and the hint.
class frmSenhas : public QDialog
{
    Q_OBJECT

public:
    explicit frmSenhas(const Keys::Key &key = Keys::Senha, QWidget *parent = nullptr);

private:
    void confirm();

    Keys::Key m_key;
    QLineEdit *m_atual;
    QLineEdit *m_nova;
    QLineEdit *m_confirma;
    QLineEdit *m_dica;
};
