#include "frmSenhas.h"

frmSenhas::frmSenhas(const QString &key, QWidget *parent) : QDialog(parent), m_key(key)
{
    setWindowTitle(QStringLiteral("Definir Senha"));
}
