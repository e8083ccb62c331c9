#include "Copia.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Copia {

namespace {

// What the system said, in words a user of a pen drive understands.
QString razao(int erro)
{
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre suficiente no disco");
    case EFBIG:
        return QStringLiteral("o arquivo é grande demais para esse disco");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco (o dispositivo foi removido?)");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("o dispositivo não está disponível (foi removido?)");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de acesso");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case ENOENT:
        return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("parte do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("o caminho é uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    default:
        return qt_error_string(erro);
    }
}

bool falha(QString *motivo, const QString &texto)
{
    if (motivo)
        *motivo = texto;
    return false;
}

// Holds a file descriptor, and the name of the temporary file it writes until that file is put in place.
struct Aberto
{
    int fd = -1;
    QByteArray provisorio;

    ~Aberto()
    {
        if (fd >= 0)
            ::close(fd);
        if (!provisorio.isEmpty())
            ::unlink(provisorio.constData());
    }
};

ssize_t le(int fd, char *dados, size_t tamanho)
{
    ssize_t n;
    do
        n = ::read(fd, dados, tamanho);
    while (n < 0 && errno == EINTR);
    return n;
}

bool grava(int fd, const char *dados, size_t tamanho)
{
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, dados, tamanho);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        dados += n;
        tamanho -= size_t(n);
    }
    return true;
}

// So that the rename itself survives a power cut or a stick pulled right after the message.
void sincronizaPasta(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool arquivo(const QString &origem, const QString &destino, QString *motivo, const QString &guardarAnterior)
{
    const QByteArray nomeOrigem = QFile::encodeName(origem);
    struct stat so;
    if (::stat(nomeOrigem.constData(), &so) != 0)
        return falha(motivo, errno == ENOENT ? QStringLiteral("o arquivo de origem não existe")
                                             : QStringLiteral("não foi possível ler a origem: ") + razao(errno));
    if (S_ISDIR(so.st_mode))
        return falha(motivo, QStringLiteral("a origem é uma pasta, não um arquivo"));
    if (!S_ISREG(so.st_mode))
        return falha(motivo, QStringLiteral("a origem não é um arquivo comum"));

    // A destination that is a link is written where the link points, and stays a link.
    QFileInfo infoDestino(destino);
    if (infoDestino.isSymLink() && infoDestino.exists())
        infoDestino.setFile(infoDestino.canonicalFilePath());
    const QString pasta = infoDestino.absolutePath();
    struct stat sp;
    if (::stat(QFile::encodeName(pasta).constData(), &sp) != 0)
        return falha(motivo,
                     errno == ENOENT || errno == ENOTDIR
                         ? QStringLiteral("a pasta de destino %1 não existe").arg(pasta)
                         : QStringLiteral("não foi possível abrir a pasta de destino %1: %2").arg(pasta, razao(errno)));
    if (!S_ISDIR(sp.st_mode))
        return falha(motivo, QStringLiteral("%1 é um arquivo, não uma pasta").arg(pasta));

    const QByteArray nomeDestino = QFile::encodeName(infoDestino.absoluteFilePath());
    struct stat sd;
    const bool existia = ::stat(nomeDestino.constData(), &sd) == 0;
    if (existia && S_ISDIR(sd.st_mode))
        return falha(motivo, QStringLiteral("o destino é uma pasta; escolha um nome de arquivo"));
    if (existia && sd.st_dev == so.st_dev && sd.st_ino == so.st_ino)
        return falha(motivo, QStringLiteral("a origem e o destino são o mesmo arquivo"));

    Aberto entrada;
    entrada.fd = ::open(nomeOrigem.constData(), O_RDONLY | O_CLOEXEC);
    if (entrada.fd < 0)
        return falha(motivo, QStringLiteral("não foi possível ler a origem: ") + razao(errno));

    Aberto saida;
    QByteArray modelo = nomeDestino + ".incompleto-XXXXXX";
    saida.fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (saida.fd < 0)
        return falha(motivo, QStringLiteral("não foi possível gravar na pasta de destino: ") + razao(errno));
    saida.provisorio = modelo;
    // A replaced file keeps its permissions; a new one stays readable by its owner only (mkostemp's 0600).
    if (existia)
        ::fchmod(saida.fd, sd.st_mode & 07777);

    std::vector<char> bloco(256 * 1024);
    for (;;) {
        const ssize_t lidos = le(entrada.fd, bloco.data(), bloco.size());
        if (lidos < 0)
            return falha(motivo, QStringLiteral("a leitura da origem parou no meio: ") + razao(errno));
        if (lidos == 0)
            break;
        if (!grava(saida.fd, bloco.data(), size_t(lidos)))
            return falha(motivo, QStringLiteral("a gravação parou no meio: ") + razao(errno));
    }
    if (::fsync(saida.fd) != 0)
        return falha(motivo, QStringLiteral("a gravação não chegou ao disco: ") + razao(errno));
    const int fechou = ::close(saida.fd);
    saida.fd = -1;
    if (fechou != 0)
        return falha(motivo, QStringLiteral("a gravação não chegou ao disco: ") + razao(errno));

    // The new contents are safely on disk beside the destination; only now is the old file touched.
    if (existia && !guardarAnterior.isEmpty()) {
        QString porque;
        if (!arquivo(infoDestino.absoluteFilePath(), guardarAnterior, &porque))
            return falha(
                motivo,
                QStringLiteral("não foi possível guardar o arquivo atual em %1: %2").arg(guardarAnterior, porque));
    }
    if (::rename(saida.provisorio.constData(), nomeDestino.constData()) != 0)
        return falha(motivo, QStringLiteral("não foi possível substituir o destino: ") + razao(errno));
    saida.provisorio.clear();
    sincronizaPasta(pasta);
    return true;
}

bool bancoDeDados(const QString &arquivo)
{
    static const QByteArray cabecalho("SQLite format 3\0", 16);
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) && f.read(cabecalho.size()) == cabecalho;
}

QString diario(const QString &banco)
{
    return banco + QStringLiteral("-journal");
}

QString anterior(const QString &banco)
{
    return banco + QStringLiteral(".anterior");
}

} // namespace Copia
