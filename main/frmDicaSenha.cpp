#include "frmDicaSenha.h"

frmDicaSenha::frmDicaSenha(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ferlano"));
}
