#include "Copia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

// What the copy calls its temporary file: the destination's name, ".incompleto-" and six characters.
const QString Incompleto = QStringLiteral(".incompleto-");

} // namespace

bool arquivo(const QString &origem, const QString &destino, QString *motivo, const QString &guardarAnterior,
             const Verificacao &verifica, QString *guardadaAntes)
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

    // What earlier copies to this destination left when they were cut short.
    removeSobras(pasta, infoDestino.fileName());

    Aberto saida;
    QByteArray modelo = nomeDestino + QFile::encodeName(Incompleto) + "XXXXXX";
    saida.fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (saida.fd < 0)
        return falha(motivo, QStringLiteral("não foi possível gravar na pasta de destino: ") + razao(errno));
    saida.provisorio = modelo;
    // Held while the file is written, so that another Backup sweeping leftovers leaves it alone; the
    // system lets go of it when this process ends, however it ends.
    ::flock(saida.fd, LOCK_EX | LOCK_NB);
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

    if (verifica) {
        QString porque;
        if (!verifica(QFile::decodeName(saida.provisorio), &porque))
            return falha(motivo, porque);
    }

    // The new contents are safely on disk beside the destination; only now is the old file touched.
    if (existia && !guardarAnterior.isEmpty()) {
        // A file kept by an earlier restore may be the last good copy: it moves aside under a dated
        // name rather than being replaced. (When it is what is being restored, it becomes the database.)
        const QByteArray nomeGuardado = QFile::encodeName(guardarAnterior);
        struct stat sg;
        if (::stat(nomeGuardado.constData(), &sg) == 0 && S_ISREG(sg.st_mode) &&
            !(sg.st_dev == so.st_dev && sg.st_ino == so.st_ino)) {
            QString datada = datado(guardarAnterior, QDateTime::currentDateTime());
            for (int n = 2; QFileInfo::exists(datada); ++n)
                datada = datado(guardarAnterior, QDateTime::currentDateTime()) + QStringLiteral("-%1").arg(n);
            if (::rename(nomeGuardado.constData(), QFile::encodeName(datada).constData()) != 0)
                return falha(motivo, QStringLiteral("não foi possível guardar a cópia anterior %1 com outro nome: %2")
                                         .arg(guardarAnterior, razao(errno)));
            if (guardadaAntes)
                *guardadaAntes = datada;
        }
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

QString datado(const QString &arquivo, const QDateTime &quando)
{
    return arquivo + QLatin1Char('-') + quando.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

int removeSobras(const QString &pasta, const QString &nome)
{
    static const QRegularExpression nosso(QStringLiteral("^(.+)\\.incompleto-[A-Za-z0-9]{6}$"));
    int removidas = 0;
    const QDir dir(pasta);
    for (const QString &arquivo : dir.entryList({QStringLiteral("*") + Incompleto + QStringLiteral("*")},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = nosso.match(arquivo);
        if (!m.hasMatch() || (!nome.isEmpty() && m.captured(1) != nome))
            continue;
        const QByteArray caminho = QFile::encodeName(dir.filePath(arquivo));
        // A link or anything but a plain file is not ours; one that a running copy holds is being written.
        struct stat st;
        if (::lstat(caminho.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(caminho.constData()) == 0)
            ++removidas;
        ::close(fd);
    }
    return removidas;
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
