// Renders the contacts window, the contact card (empty, filled with a photo) and the picture chooser
// to PNG files in the folder given, over a small book of contacts.
#include "Fixture.h"
#include "FotoSel.h"
#include "MDIForm1.h"
#include "PhotoFrame.h"
#include "QueryView.h"
#include "Ui.h"
#include "frmAdicionaContato.h"
#include "frmContatos.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Writes the shots to the folder named by the first argument, or to the working directory without
// one. The folder is made absolute so each save gets a full path.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"), false);
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath();
    // The rows go in before any window opens, so the contacts window lists all four when the
    // toolbar opens it.
    Fixture fixture;
    fixture.exec(QStringLiteral(
        "INSERT INTO Contatos (Nome, Sobrenome, Empresa, Categoria, Telefone1, [Tipo Telefone1], Telefone2, "
        "[Tipo Telefone2], [E-mail1], Cidade) VALUES "
        "('João','Silva','Padaria Pão de Mel','Clientes','(31) 3333-1234','Residencial','(31) 99876-5432','Móvel',"
        "'joao.silva@exemplo.com.br','Belo Horizonte'),"
        "('Rosa','D''Ávila','Ateliê Rosa','Amigos','(11) 2222-9999','Comercial',NULL,NULL,'rosa@exemplo.com.br','São "
        "Paulo'),"
        "('Carlos',NULL,NULL,'Família','(21) 98888-7777','',NULL,NULL,NULL,'Rio de Janeiro'),"
        "('Ana','Almeida','Almeida & Filhos','Fornecedores','(31) 3456-7890','Fax Comercial','(31) 3456-7891',"
        "'Comercial','ana@almeida.com.br','Contagem')"));

    MDIForm1 main;
    main.resize(1100, 700);
    main.show();
    main.toolbarClick(QStringLiteral("Contatos"));
    // The short waits let queued events such as layout and painting run before grab() takes the
    // picture.
    QTest::qWait(100);
    main.grab().save(out + QStringLiteral("/contatos.png"));

    // A photo of our own: a drawn landscape, wider than high.
    QImage photo(400, 260, QImage::Format_RGB32);
    // The photo is drawn here rather than loaded, so the shots need no picture file besides the
    // one saved below.
    QPainter p(&photo);
    p.fillRect(photo.rect(), QColor(120, 170, 220));
    p.fillRect(QRect(0, 180, 400, 80), QColor(70, 140, 70));
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPoint(300, 70), 40, 40);
    p.end();
    const QString photoPath = fixture.path(QStringLiteral("foto.png"));
    photo.save(photoPath);
    // João's row gets the saved path, which the view-mode card below loads.
    fixture.exec(QStringLiteral("UPDATE Contatos SET Foto = '%1' WHERE Nome = 'João'").arg(photoPath));

    {
        // Each card lives in its own block and is destroyed before the next is built.
        frmAdicionaContato card;
        card.show();
        QTest::qWait(80);
        card.grab().save(out + QStringLiteral("/cartao_novo.png"));
    }
    {
        frmAdicionaContato card;
        // The view caption and the opened query put the card in view mode on João's row, the same
        // two steps the contacts tests use.
        card.setWindowTitle(frmAdicionaContato::ViewCaption);
        card.view()->open(QStringLiteral("SELECT * FROM CONTATOS WHERE Nome = 'João'"));
        card.show();
        QTest::qWait(80);
        card.grab().save(out + QStringLiteral("/cartao_foto.png"));
        // The second and third tabs are grabbed too, each after a short wait so the switch is
        // painted.
        card.tabs()->setCurrentIndex(1);
        QTest::qWait(20);
        card.grab().save(out + QStringLiteral("/cartao_detalhes.png"));
        card.tabs()->setCurrentIndex(2);
        QTest::qWait(20);
        card.grab().save(out + QStringLiteral("/cartao_observacoes.png"));
    }
    {
        FotoSel chooser;
        chooser.setDirectory(fixture.folder());
        chooser.show();
        chooser.selectFile(photoPath);
        // The longer wait gives the folder listing and the preview of the selected file time to
        // appear.
        QTest::qWait(300);
        chooser.grab().save(out + QStringLiteral("/fotosel.png"));
    }
    return 0;
}
