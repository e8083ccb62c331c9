/*
 * Builds the options dialog out of rows of labelled line edits, each bound to a settings key, plus
 * a link to the password dialog and three hidden controls for currency, calendar interval and
 * contact name format. The constructor registers every edit through addField into m_fields and
 * ends by calling load, which fills the edits and the hidden controls from Settings and remembers
 * each loaded text. save gathers all values into one list and writes them with a single
 * Settings::save call. It closes the dialog only when that write succeeds; after a failure the
 * dialog stays open with the text still typed in.
 */
#include "frmOpc.h"
#include "Msg.h"
#include "Palette.h"
#include "Settings.h"
#include "TopStrip.h"
#include "Ui.h"
#include "frmSenhas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These symbols are in the same order as m_moeda's items. The combo's index n maps to the entry n
// here, both in load and in save.
const QStringList Currencies = {QStringLiteral("R$"), QStringLiteral("€"), QStringLiteral("US$")};

// Returns a section heading: a bold label 2 points above the default size with a horizontal rule
// under it, in a widget that has no parent until the caller adds it to a layout.
QWidget *section(const QString &title)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(2);
    auto *label = new QLabel(title);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() + 2);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(Palette::headingStyle());
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(Palette::sectionRuleStyle());
    layout->addWidget(label);
    layout->addWidget(rule);
    return box;
}

// A horizontal row with 10-pixel spacing, used for the field rows, the link row and the button
// row.
QHBoxLayout *row()
{
    auto *r = new QHBoxLayout;
    r->setSpacing(10);
    return r;
}

} // namespace

frmOpc::frmOpc(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Opções"));
    setModal(true);
    Palette::makeSheet(this);

    auto *band = new TopStrip;
    band->setTitle(QStringLiteral("Opções do Ferlano"));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(18, 10, 18, 14);
    body->setSpacing(6);
    body->addWidget(section(QStringLiteral("Dados do Usuário")));

    // Adds one horizontal row with one cell per pair, in the order given, each cell holding its
    // label above its edit. Cells get stretch 1 so they share the width evenly. UF gets stretch 0
    // so it keeps its fixed width of 44 pixels.
    const auto fieldRow = [&](std::initializer_list<std::pair<QString, Keys::Key>> fields) {
        auto *line = row();
        for (const auto &[caption, key] : fields) {
            auto *cell = new QVBoxLayout;
            cell->setSpacing(2);
            auto *label = new QLabel(caption);
            QLineEdit *edit = addField(caption, key);
            label->setBuddy(edit);
            cell->addWidget(label);
            cell->addWidget(edit);
            line->addLayout(cell, key == Keys::UsuarioUF ? 0 : 1);
        }
        body->addLayout(line);
    };
    fieldRow({{QStringLiteral("Nome do Usuário:"), Keys::UsuarioNome}});
    fieldRow({{QStringLiteral("Profissão:"), Keys::UsuarioProfissao}});
    fieldRow({{QStringLiteral("Endereço:"), Keys::UsuarioEndereco}});
    // City and UF share one row. CEP, both phones and fax share the next one.
    fieldRow({{QStringLiteral("Cidade:"), Keys::UsuarioCidade}, {QStringLiteral("UF:"), Keys::UsuarioUF}});
    fieldRow({{QStringLiteral("CEP:"), Keys::UsuarioCEP},
              {QStringLiteral("Telefone 1:"), Keys::UsuarioTelefone},
              {QStringLiteral("Telefone 2:"), Keys::UsuarioTelefone2},
              {QStringLiteral("FAX:"), Keys::UsuarioFax}});
    fieldRow({{QStringLiteral("E-mail:"), Keys::UsuarioEmail}});

    body->addSpacing(6);
    body->addWidget(section(QStringLiteral("Senha")));
    const QString linkCaption = QStringLiteral("Definir uma senha para entrar no programa.");
    auto *link = Ui::linkButton(linkCaption, QStringLiteral("lnkSenha"));
    connect(link, &QPushButton::clicked, this, &frmOpc::setPassword);
    auto *linkRow = row();
    linkRow->addWidget(link);
    linkRow->addStretch(1);
    body->addLayout(linkRow);

    // Carried through without being shown: the user cannot change them here.
    m_moeda = new QComboBox(this);
    // The three hidden controls have the dialog as parent but are never put in a layout. They stay
    // out of sight, yet load sets them and save reads them like any other control.
    m_moeda->setObjectName(QStringLiteral("cboMoeda"));
    m_moeda->addItems({QStringLiteral("Real (R$)"), QStringLiteral("Euro (€)"), QStringLiteral("Dólar (US$)")});
    m_moeda->hide();
    m_cal15 = new QCheckBox(QStringLiteral("Usar intervalos de 15 em 15 minutos no calendário."), this);
    m_cal15->setObjectName(QStringLiteral("chk15"));
    m_cal15->hide();
    m_conTP = new QCheckBox(QStringLiteral("Mostrar contatos no formato 'SOBRENOME, Nome'"), this);
    m_conTP->setObjectName(QStringLiteral("chkTP"));
    m_conTP->hide();

    auto *salvar = new QPushButton(QStringLiteral("Salvar"));
    salvar->setObjectName(QStringLiteral("cmdSalvar"));
    salvar->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    connect(salvar, &QPushButton::clicked, this, &frmOpc::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = row();
    buttons->addStretch(1);
    buttons->addWidget(salvar);
    buttons->addWidget(cancel);
    body->addSpacing(10);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body);
    // The width is fixed at 560 and the height taken from the finished layout, so this has to
    // follow every addWidget and addLayout.
    setFixedSize(560, sizeHint().height());

    // load runs last, after every edit has been registered in m_fields, so each one gets its
    // stored text.
    load();
}

QLineEdit *frmOpc::addField(const QString &caption, const Keys::Key &key)
{
    auto *edit = new QLineEdit;
    // The object name is "txt" followed by the key's name.
    edit->setObjectName(QStringLiteral("txt") + key.name);
    edit->setAccessibleName(caption.chopped(1));
    // UF takes at most two characters and gets a narrow fixed width.
    if (key == Keys::UsuarioUF) {
        edit->setMaxLength(2);
        edit->setFixedWidth(44);
    }
    // The loaded text starts out empty; load fills it in.
    m_fields.append({key, edit, {}});
    return edit;
}

void frmOpc::load()
{
    for (Field &f : m_fields) {
        // The stored text is also kept apart from the edit, because the edit may not hold all of
        // it. The UF edit, for one, cuts it to two characters.
        f.loaded = Settings::get(f.key);
        f.edit->setText(f.loaded);
        // The field starts out unmodified, so that only the user's own typing marks it. save
        // relies on this flag.
        f.edit->setModified(false);
    }
    // The switches are stored as numbers, and any nonzero value counts as checked.
    m_cal15->setChecked(Settings::number(Keys::Calendario15) != 0);
    m_conTP->setChecked(Settings::number(Keys::ContatosSobrenome) != 0);
    const QString moeda = Settings::get(Keys::Moeda);
    const qsizetype index = Currencies.indexOf(moeda);
    // When the stored symbol is not in Currencies, an empty one included, indexOf gives -1 and
    // index 2, the last entry, is selected.
    m_moeda->setCurrentIndex(index < 0 ? 2 : int(index));
}

void frmOpc::save()
{
    // A field the user did not touch goes back exactly as it was read, even where the field could not
    // hold it (a stored state longer than the two letters "UF:" takes). Everything goes in one write:
    // all of it or none.
    QList<Settings::Value> values;
    for (const Field &f : m_fields)
        values.append({f.key, f.edit->isModified() ? f.edit->text() : f.loaded});
    // The switches are written back as the texts "1" and "0".
    values.append({Keys::Calendario15, m_cal15->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    values.append({Keys::ContatosSobrenome, m_conTP->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    values.append({Keys::Moeda, Currencies.value(m_moeda->currentIndex())});
    // On failure the message names the settings file in native separators. The dialog stays open
    // with everything the user typed.
    if (!Settings::save(values)) {
        Msg::error(this, QStringLiteral("Não foi possível gravar as opções no arquivo de configurações %1.\n\n"
                                        "Nada foi alterado; o que você digitou continua na tela.")
                             .arg(QDir::toNativeSeparators(Settings::file(Keys::App::Ferlano))));
        return;
    }
    accept();
}

void frmOpc::setPassword()
{
    // frmSenhas writes the password itself when its OK succeeds. A password set there stays saved
    // even if this dialog is then cancelled.
    frmSenhas senhas(Keys::Senha, this);
    senhas.exec();
}
