// Renders the statement preview to PNG files in the folder given: a Latin-1 statement into an account
// that already imported part of another, with a category known from earlier movements.
#include "Connection.h"
#include "ExtratoOfx.h"
#include "Fixture.h"
#include "Import.h"
#include "Ui.h"
#include "frmExtrato.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"), false);
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath();
    Fixture fixture;
    fixture.exec(QStringLiteral("INSERT INTO Caixa VALUES ('10/11/2024','01','','Pão de Açúcar','Alimentação','80,00','0,00');"
                                "INSERT INTO \"Tipos de Lançamentos\" VALUES ('Alimentação'),('Tarifas'),('Salário')"));
    for (const char *file : {"latin1.ofx", "valores.ofx", "saldos.ofx"}) {
        ExtratoOfx extrato;
        extrato.ler(QStringLiteral(OFX_DATA "/") + QLatin1String(file));
        QList<LinhaExtrato> linhas = Importacao::prepara(Connection::main(), QStringLiteral("01"), extrato.lancamentos());
        frmExtrato preview(QStringLiteral("01"), QLatin1String(file), linhas, extrato.avisos());
        preview.show();
        QApplication::processEvents();
        preview.grab().save(out + QStringLiteral("/extrato_") + QString::fromLatin1(file).section('.', 0, 0) +
                            QStringLiteral(".png"));
    }
    return 0;
}
