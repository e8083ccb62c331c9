/*
 * A Qt file dialog, not the platform's, for choosing a contact picture. A fixed-size preview label
 * is added to it as an extra column. Moving through the list or typing in the name box sends the
 * path to showPreview, which reads the picture scaled down through Picture::readWithin. accept
 * keeps the dialog open when the single chosen file is not a picture canShow can read. run
 * executes the dialog, stores the first chosen path under Keys::FotoEscolhida and maps the outcome
 * onto the Saida statuses. main checks the command line first and hands run at most one existing
 * path.
 */
#include "FotoSel.h"
#include "Palette.h"
#include "Picture.h"
#include "Settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// Side in pixels of the square preview label. Pictures are fitted into two pixels less, for
// example 198x198.
constexpr int PreviewSide = 200;
}

// m_preview starts with no parent; it is reparented into the preview column below.
FotoSel::FotoSel(const QString &start, QWidget *parent) : QFileDialog(parent), m_preview(new QLabel)
{
    setObjectName(QStringLiteral("FotoSel"));
    setWindowTitle(QStringLiteral("Selecionar foto do contato"));
    // Qt's own dialog, so that the preview can sit beside the file list.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(imageFilter());
    setLabelText(QFileDialog::Accept, QStringLiteral("Selecionar"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation can name a pictures folder that does not exist, so the home folder is used
    // instead.
    setDirectory(QDir(pictures).exists() ? pictures : QDir::homePath());

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("Previa"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Pré-visualização:"), box);
    m_preview->setParent(box);
    m_preview->setObjectName(QStringLiteral("imgPrevia"));
    m_preview->setAccessibleName(QStringLiteral("Pré-visualização"));
    m_preview->setFixedSize(PreviewSide, PreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(Palette::previewStyle());
    m_preview->setWordWrap(true);
    column->addWidget(caption);
    column->addWidget(m_preview);
    column->addStretch(1);
    // The non-native dialog's layout is a grid, and the preview column goes to the right of it,
    // spanning every existing row. If the layout is not a grid, the box is placed in no layout.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(box, 0, grid->columnCount(), grid->rowCount(), 1);
    resize(820, 460);

    connect(this, &QFileDialog::currentChanged, this, &FotoSel::showPreview);
    // A name typed or put into the name box (selectFile does that) is previewed as well.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this](const QString &text) {
            // The typed text is taken against the dialog's current folder, while absoluteFilePath
            // leaves an absolute path as it is. Empty text clears the preview.
            showPreview(text.isEmpty() ? QString() : directory().absoluteFilePath(text));
        });
    // Starts blank, with no picture and no message.
    showPreview(QString());

    // The start is handled after the signals are connected, so selectFile's change of the name box
    // already previews. The explicit showPreview covers a dialog where the name box was not found.
    const QFileInfo given(start);
    // A start that is empty, missing, or neither a folder nor a file keeps the pictures or home
    // folder chosen above.
    if (!start.isEmpty() && given.isDir()) {
        setDirectory(given.absoluteFilePath());
    } else if (!start.isEmpty() && given.isFile()) {
        setDirectory(given.absolutePath());
        selectFile(given.absoluteFilePath());
        showPreview(given.absoluteFilePath());
    }
}

QString FotoSel::imageFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    patterns.sort();
    return QStringLiteral("Imagens (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QString FotoSel::unreadableText()
{
    return QStringLiteral("Não foi possível ler esta imagem.");
}

bool FotoSel::canShow(const QString &path)
{
    // A folder or missing path fails the isFile test before any reading. The read bound here is
    // the full PreviewSide, not the two pixels less used by showPreview.
    return QFileInfo(path).isFile() && !Picture::readWithin(path, {PreviewSide, PreviewSide}).image.isNull();
}

void FotoSel::showPreview(const QString &path)
{
    // An empty path skips reading entirely and falls through to the cleared label.
    const QImage image =
        path.isEmpty() ? QImage() : Picture::readWithin(path, {PreviewSide - 2, PreviewSide - 2}).image;
    if (image.isNull()) {
        m_preview->setPixmap(QPixmap());
        // Empty paths and folders leave the label blank; only a file that does not decode shows
        // the unreadable-image text.
        m_preview->setText(path.isEmpty() || QFileInfo(path).isDir() ? QString() : unreadableText());
        return;
    }
    m_preview->setText(QString());
    // Scaled again, keeping the aspect ratio, into 198x198. For example, a 400x300 read comes out
    // 198x148 (300*198/400 truncated).
    m_preview->setPixmap(QPixmap::fromImage(
        image.scaled(PreviewSide - 2, PreviewSide - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void FotoSel::accept()
{
    // A folder opens as the dialog always does; a file must hold a picture the card can show.
    const QStringList files = selectedFiles();
    // Only a selection of exactly one existing file is checked. A folder goes on to
    // QFileDialog::accept, which enters it. Returning without accepting leaves the dialog open,
    // with the preview showing why.
    if (files.size() == 1 && QFileInfo(files.constFirst()).isFile() && !canShow(files.constFirst())) {
        showPreview(files.constFirst());
        return;
    }
    QFileDialog::accept();
}

int FotoSel::run(const QString &start)
{
    FotoSel dialog(start);
    // A cancelled dialog, or one accepted with nothing selected, stores nothing and answers
    // Cancelada (1).
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return Cancelada;
    // Only the first selected path is stored. If the save fails, the run answers NaoGuardada (3)
    // instead of Escolhida.
    if (!Settings::save(Keys::FotoEscolhida, dialog.selectedFiles().constFirst()))
        return NaoGuardada;
    return Escolhida;
}

int FotoSel::main(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Seletor de foto do contato do Ferlano.\n"
                       "Guarda o caminho da imagem escolhida nas configurações e termina com o status 0;\n"
                       "cancelado, termina com 1 e não muda nada; argumentos inválidos, com 2;\n"
                       "se as configurações não aceitarem o caminho, com 3."));
    // -h, --help and --ajuda are one option.
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("ajuda")},
                                   QStringLiteral("Mostra esta ajuda e termina."));
    parser.addOption(ajuda);
    // Answered before the window (Start::beforeWindows); listed so that the help names it.
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Mostra a versão e termina.")));
    parser.addPositionalArgument(QStringLiteral("pasta-ou-arquivo"),
                                 QStringLiteral("Pasta em que o seletor abre, ou arquivo que ele já mostra escolhido."),
                                 QStringLiteral("[pasta-ou-arquivo]"));
    // parse is used rather than process, so an error returns ArgumentosInvalidos instead of
    // leaving the program. An unknown name gets one dash when it is a single letter, for example
    // -x, and two otherwise, for example --foo. Other errors, such as a missing value, use the
    // parser's own text.
    if (!parser.parse(arguments)) {
        const QStringList desconhecidas = parser.unknownOptionNames();
        const QString nome = desconhecidas.value(0);
        const QString texto = nome.isEmpty() ? parser.errorText()
                                             : QStringLiteral("opção não reconhecida: %1%2 (veja fotosel --help)")
                                                   .arg(nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nome);
        std::fprintf(stderr, "fotosel: %s\n", qPrintable(texto));
        return ArgumentosInvalidos;
    }
    if (parser.isSet(ajuda)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        // The help counts as success and returns status 0.
        return Escolhida;
    }
    const QStringList inicio = parser.positionalArguments();
    if (inicio.size() > 1) {
        std::fputs("fotosel: informe no máximo uma pasta ou arquivo.\n", stderr);
        return ArgumentosInvalidos;
    }
    // A path that does not exist is refused with status 2 before any window opens.
    if (!inicio.isEmpty() && !QFileInfo::exists(inicio.constFirst())) {
        std::fprintf(stderr, "fotosel: %s não existe.\n", qPrintable(inicio.constFirst()));
        return ArgumentosInvalidos;
    }
    // value(0) gives an empty string when no path was given, and the dialog then opens in the
    // pictures folder.
    return run(inicio.value(0));
}
