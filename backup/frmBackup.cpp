#include "frmBackup.h"
#include "Copia.h"
#include "Msg.h"
#include "Programs.h"
#include "Schema.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString Titulo = QStringLiteral("Backup");
const QString FiltroFerlano = QStringLiteral("Banco de Dados do Ferlano (bdados.mdb)");
const QString FiltroBancos = QStringLiteral("Bancos de Dados (*.mdb)");
// The size the window was drawn at; it grows only where the Portuguese captions need more room.
const QSize Tamanho(347, 163);

QString semAtalho(QString legenda)
{
    return legenda.remove(QLatin1Char('&'));
}

// The main program's lock of the folder where a database lies, taken for as long as the copy runs so
// that the Ferlano neither runs on the file nor starts on it meanwhile. Null when the Ferlano holds it.
// Where no lock can be made at all (the runtime folder cannot be written), the copy goes on, as the
// Ferlano itself then runs.
std::unique_ptr<QLockFile> travaDaPasta(const QString &banco, bool *aberto)
{
    auto trava = std::make_unique<QLockFile>(Programs::lockPath(QFileInfo(banco).absolutePath()));
    // Only a lock whose process is gone is stale, as the Ferlano itself sees it.
    trava->setStaleLockTime(0);
    *aberto = !trava->tryLock(0) && trava->error() == QLockFile::LockFailedError;
    if (*aberto)
        return {};
    return trava;
}

} // namespace

frmBackup::frmBackup(const QString &pasta, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Cópias de Segurança"));

    QPushButton *procura1, *procura2, *procura3, *procura4, *ok1, *ok2, *fechar1, *fechar2;
    m_abas = new QTabWidget;
    m_abas->setObjectName(QStringLiteral("SSTab1"));
    m_abas->addTab(pagina(QStringLiteral("Local do &Banco de Dados:"), m_text1, procura1,
                          QStringLiteral("&Destino da Cópia de Segurança (Backup)"), m_text2, procura2, ok1, fechar1,
                          1),
                   QStringLiteral("Backup"));
    m_abas->addTab(pagina(QStringLiteral("&Local do Backup"), m_text3, procura3,
                          QStringLiteral("&Destino da Restauração:"), m_text4, procura4, ok2, fechar2, 3),
                   QStringLiteral("Restauração"));
    ok1->setObjectName(QStringLiteral("Command5"));
    fechar1->setObjectName(QStringLiteral("Command6"));
    ok2->setObjectName(QStringLiteral("Command7"));
    fechar2->setObjectName(QStringLiteral("Command8"));
    ok1->setAccessibleDescription(QStringLiteral("Criar a cópia de segurança"));
    ok2->setAccessibleDescription(QStringLiteral("Restaurar a cópia de segurança"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_abas);

    // Both boxes that name the database start on the one in the programs' folder.
    const QString banco = QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("bdados.mdb")));
    m_text1->setText(banco);
    m_text4->setText(banco);

    connect(procura1, &QPushButton::clicked, this,
            [this] { procura(m_text1, QStringLiteral("Local do Banco de Dados"), FiltroFerlano, Escolha::Abrir); });
    connect(procura2, &QPushButton::clicked, this, [this] {
        procura(m_text2, QStringLiteral("Destino da Cópia de Segurança"), FiltroBancos, Escolha::Salvar);
    });
    connect(procura3, &QPushButton::clicked, this,
            [this] { procura(m_text3, QStringLiteral("Local do Backup"), FiltroBancos, Escolha::Abrir); });
    connect(procura4, &QPushButton::clicked, this,
            [this] { procura(m_text4, QStringLiteral("Destino da Restauração"), FiltroFerlano, Escolha::Abrir); });
    connect(ok1, &QPushButton::clicked, this, &frmBackup::FazBackup);
    connect(ok2, &QPushButton::clicked, this, &frmBackup::Restaura);
    connect(fechar1, &QPushButton::clicked, this, &frmBackup::Fechar);
    connect(fechar2, &QPushButton::clicked, this, &frmBackup::Fechar);
    // Enter runs the "OK" of the tab in front.
    const auto padrao = [ok1, ok2](int aba) {
        ok1->setDefault(aba == 0);
        ok2->setDefault(aba == 1);
    };
    connect(m_abas, &QTabWidget::currentChanged, this, padrao);
    padrao(0);

    const QSize hint = sizeHint();
    setFixedSize(qMax(Tamanho.width(), hint.width()), qMax(Tamanho.height(), hint.height()));

    // Copies into this folder that were cut short (the program killed midway) left their temporary files.
    Copia::removeSobras(pasta);
}

QWidget *frmBackup::pagina(const QString &legendaOrigem, QLineEdit *&origem, QPushButton *&procuraOrigem,
                           const QString &legendaDestino, QLineEdit *&destino, QPushButton *&procuraDestino,
                           QPushButton *&ok, QPushButton *&fechar, int primeiro)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    const auto campo = [&](const QString &legenda, QLineEdit *&caixa, QPushButton *&procura, int numero, int linha) {
        auto *rotulo = new QLabel(legenda);
        caixa = new QLineEdit;
        caixa->setObjectName(QStringLiteral("Text%1").arg(numero));
        caixa->setAccessibleName(semAtalho(legenda));
        rotulo->setBuddy(caixa);
        procura = new QPushButton(QStringLiteral("..."));
        procura->setObjectName(QStringLiteral("Command%1").arg(numero));
        QString nome = semAtalho(legenda);
        if (nome.endsWith(QLatin1Char(':')))
            nome.chop(1);
        procura->setAccessibleName(QStringLiteral("Procurar ") + nome);
        procura->setToolTip(QStringLiteral("Escolher o arquivo"));
        procura->setAutoDefault(false);
        procura->setFixedWidth(procura->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 18);
        if (linha > 0)
            grid->setRowMinimumHeight(linha - 1, grid->rowMinimumHeight(linha - 1) + 4);
        grid->addWidget(rotulo, linha, 0, 1, 2);
        grid->addWidget(caixa, linha + 1, 0);
        grid->addWidget(procura, linha + 1, 1);
    };
    campo(legendaOrigem, origem, procuraOrigem, primeiro, 0);
    campo(legendaDestino, destino, procuraDestino, primeiro + 1, 2);

    ok = new QPushButton(QStringLiteral("OK"));
    fechar = new QPushButton(QStringLiteral("&Fechar"));
    fechar->setAccessibleName(QStringLiteral("Fechar"));
    fechar->setAccessibleDescription(QStringLiteral("Fechar e voltar ao Ferlano"));
    fechar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 8, 0, 0);
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(fechar);
    grid->addLayout(botoes, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return page;
}

void frmBackup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *tela = screen()) {
        QRect area = frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        move(area.topLeft());
    }
}

void frmBackup::procura(QLineEdit *caixa, const QString &titulo, const QString &filtro, Escolha escolha)
{
    // A fresh dialog each time, so nothing chosen for one box stays selected for the next.
    QFileDialog dialogo(this, titulo);
    dialogo.setObjectName(QStringLiteral("CommonDialog1"));
    dialogo.setAcceptMode(escolha == Escolha::Salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(escolha == Escolha::Salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A backup onto an existing file replaces it without asking.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    // A backup saved as "copia" still shows up among the "*.mdb" files when it is restored.
    if (escolha == Escolha::Salvar)
        dialogo.setDefaultSuffix(QStringLiteral("mdb"));
    dialogo.setNameFilter(filtro);
    // It opens where the box points when that folder exists; otherwise where it was last.
    const QFileInfo atual(caixa->text());
    if (!caixa->text().isEmpty() && atual.absoluteDir().exists()) {
        dialogo.setDirectory(atual.absolutePath());
        dialogo.selectFile(atual.fileName());
    } else if (!m_ultimaPasta.isEmpty()) {
        dialogo.setDirectory(m_ultimaPasta);
    }
    if (dialogo.exec() == QDialog::Accepted)
        m_ultimoArquivo = QDir::toNativeSeparators(dialogo.selectedFiles().value(0));
    m_ultimaPasta = dialogo.directory().absolutePath();
    caixa->setText(m_ultimoArquivo);
}

void frmBackup::aviso(const QString &texto)
{
    Msg::box(this, texto, QMessageBox::Ok, Msg::Icon::None, Titulo);
}

void frmBackup::falha(const QString &texto)
{
    Msg::box(this, texto, QMessageBox::Ok, Msg::Icon::Critical, Titulo);
}

void frmBackup::FazBackup()
{
    const QString origem = m_text1->text();
    const QString destino = m_text2->text();
    if (origem.isEmpty())
        return aviso(QStringLiteral("Origem não existe"));
    if (destino.isEmpty())
        return aviso(QStringLiteral("Destino não existe"));
    if (!QFileInfo::exists(origem))
        return aviso(QStringLiteral("Arquivo Não Encontrado: ") + origem);

    const QString naoFeita =
        QStringLiteral("Não foi possível criar a cópia de segurança em %1.\nMotivo: ").arg(destino);
    const QString intacto = QFileInfo(destino).isFile()
                                ? QStringLiteral("\nO arquivo que já estava nesse local não foi alterado.")
                                : QString();
    // A journal left by a session that did not end holds changes the database file alone lacks.
    if (QFileInfo::exists(Copia::diario(origem)))
        return falha(naoFeita +
                     QStringLiteral("o banco de dados tem alterações pendentes de uma sessão do Ferlano que não "
                                    "terminou bem (o arquivo %1), e a cópia ficaria incompleta.\n"
                                    "Abra o Ferlano e feche-o uma vez; depois faça a cópia de segurança.")
                         .arg(Copia::diario(origem)) +
                     intacto);

    bool aberto = false;
    const auto trava = travaDaPasta(origem, &aberto);
    if (aberto)
        return falha(naoFeita + QStringLiteral("o Ferlano está aberto e usa esse banco de dados.\nFeche o Ferlano "
                                               "e depois faça a cópia de segurança.") +
                     intacto);

    QString motivo;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool copiou = Copia::arquivo(origem, destino, &motivo);
    QGuiApplication::restoreOverrideCursor();
    if (!copiou)
        return falha(naoFeita + motivo + QLatin1Char('.') + intacto);
    aviso(QStringLiteral("Cópia de segurança criada com êxito em ") + destino);
}

void frmBackup::Restaura()
{
    const QString origem = m_text3->text();
    const QString destino = m_text4->text();
    if (origem.isEmpty())
        return aviso(QStringLiteral("Origem não existe"));
    if (destino.isEmpty())
        return aviso(QStringLiteral("Destino não existe"));
    if (!QFileInfo::exists(origem))
        return aviso(QStringLiteral("Arquivo Não Encontrado: ") + origem);

    const QString naoFeita =
        QStringLiteral("Não foi possível restaurar a cópia de segurança para %1.\nMotivo: ").arg(destino);
    const bool existia = QFileInfo(destino).isFile();
    const QString intacto =
        existia ? QStringLiteral("\nO banco de dados que estava nesse local não foi alterado.") : QString();
    if (QFileInfo(origem).isFile() && !Copia::bancoDeDados(origem))
        return falha(naoFeita + QStringLiteral("o arquivo %1 não é um banco de dados do Ferlano.").arg(origem) +
                     intacto);
    // SQLite would play the old database's pending changes back into the restored file and spoil it.
    if (QFileInfo::exists(Copia::diario(destino)))
        return falha(naoFeita +
                     QStringLiteral("o banco de dados tem alterações pendentes de uma sessão do Ferlano que não "
                                    "terminou bem (o arquivo %1), que estragariam a cópia restaurada.\n"
                                    "Abra o Ferlano e feche-o uma vez; depois restaure a cópia de segurança.")
                         .arg(Copia::diario(destino)) +
                     intacto);

    // A running Ferlano would go on with the file it opened and fail at every save.
    bool aberto = false;
    const auto trava = travaDaPasta(destino, &aberto);
    if (aberto)
        return falha(naoFeita + QStringLiteral("o Ferlano está aberto e usa esse banco de dados.\nFeche o Ferlano "
                                               "e depois restaure a cópia de segurança.") +
                     intacto);

    // Only a whole database of ours, of this version or an older one, takes the place of the current one;
    // it is checked as copied, just before it would be put in place.
    const auto verifica = [&origem](const QString &copia, QString *porque) {
        QString problema;
        if (Schema::checkMain(copia, &problema))
            return true;
        *porque = QStringLiteral("o arquivo %1 %2").arg(origem, problema);
        return false;
    };
    // The database being replaced is kept beside it, so restoring the wrong file can be undone.
    const QString anterior = Copia::anterior(destino);
    QString motivo, guardadaAntes;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool copiou = Copia::arquivo(origem, destino, &motivo, anterior, verifica, &guardadaAntes);
    QGuiApplication::restoreOverrideCursor();
    if (!copiou)
        return falha(naoFeita + motivo + QLatin1Char('.') + intacto);
    QString texto = QStringLiteral("Cópia de segurança restaurada para ") + destino;
    if (existia)
        texto += QStringLiteral("\nO banco de dados substituído ficou guardado em %1.").arg(anterior);
    if (!guardadaAntes.isEmpty())
        texto += QStringLiteral("\nO que estava guardado ali antes ficou em %1.").arg(guardadaAntes);
    aviso(texto);
}

void frmBackup::Fechar()
{
    // Whether the main program could start or not, the backup program ends.
    Programs::start(QStringLiteral("ferlano"));
    close();
}
