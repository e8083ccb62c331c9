/*
 * Builds the modal contact card and moves one row of the contact view between its tabs and the
 * database. The constructor lays out three tabs of fields, each keyed by its number in m_layout,
 * plus six choice boxes and the photo frame. It opens the view on a placeholder query and starts a
 * 30 ms single-shot timer. When the timer fires, opening() runs after the caller has had time to
 * set the caption and reopen the view on a row; the caption picks add or view mode and fills the
 * card. The photo path lives in m_foto, which opening, escolherFoto and removerFoto change and
 * only accept stores.
 */
#include "frmAdicionaContato.h"
#include "QueriesContacts.h"
#include "Msg.h"
#include "Palette.h"
#include "PhotoFrame.h"
#include "Programs.h"
#include "QueryView.h"
#include "Settings.h"
#include "Ui.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

const QString frmAdicionaContato::AddCaption = QStringLiteral("Adicionar Contato");
const QString frmAdicionaContato::ViewCaption = QStringLiteral("Visualizar Contato");

namespace {

// The query the view holds from construction until a caller in view mode reopens it on a contact.
const QString &Placeholder = Queries::Contacts::Novo;
// Program name passed to Module1::runAndWait by escolherFoto.
const QString Chooser = QStringLiteral("fotosel");
// 2,000,000,000 ms is about 23 days of waiting before runAndWait's timeout.
constexpr qint64 ChooserTimeoutMs = 2000000000;
constexpr int NormalWindow = 1;

// Entries of Combo1 to Combo4, in alphabetical order.
const QStringList PhoneTypes = {
    QStringLiteral("Assessoria"),      QStringLiteral("Assistência"), QStringLiteral("Comercial"),
    QStringLiteral("Comercial 2"),     QStringLiteral("Empresa"),     QStringLiteral("Fax Comercial"),
    QStringLiteral("Fax Residencial"), QStringLiteral("Móvel"),       QStringLiteral("Outro"),
    QStringLiteral("Pager"),           QStringLiteral("Residencial"), QStringLiteral("Residencial 2")};
// Twelve entries, matching setMaxVisibleItems(12) on Combo5, so the whole list shows without
// scrolling.
const QStringList Categories = {
    QStringLiteral("Amigos"),   QStringLiteral("Clientes"),     QStringLiteral("Colegas de Trabalho"),
    QStringLiteral("Comércio"), QStringLiteral("Concorrentes"), QStringLiteral("Conhecidos"),
    QStringLiteral("Família"),  QStringLiteral("Fornecedores"), QStringLiteral("Funcionários"),
    QStringLiteral("Outros"),   QStringLiteral("Serviços"),     QStringLiteral("VIP")};
// Entries of Combo6, which is editable, so a title outside this list can also be typed.
const QStringList Titles = {QStringLiteral("Dr."),    QStringLiteral("Dra."), QStringLiteral("Prof."),
                            QStringLiteral("Profª."), QStringLiteral("Sr."),  QStringLiteral("Sra."),
                            QStringLiteral("Srta.")};

// The six choices and the columns they edit: Combo1 to Combo4 the phone types, Combo5 the
// category, Combo6 the title.
const char *const ChoiceColumns[6] = {"Tipo Telefone1", "Tipo Telefone2", "Tipo Telefone3",
                                      "Tipo Telefone4", "Categoria",      "Tratamento"};

// QPlainTextEdit holds line breaks as "\n", so stored text is converted the same way before it is
// shown or compared: "a\r\nb" becomes "a\nb". The text is taken by value, so only the copy is
// changed.
QString normalised(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Bold section heading in the palette's heading style, used above groups of rows.
QLabel *section(const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(Palette::headingStyle());
    return l;
}

} // namespace

// m_photo is created without a parent and is later reparented into the "Principal" tab. The combo
// boxes start as children of the dialog and are moved into their tabs.
frmAdicionaContato::frmAdicionaContato(QWidget *parent)
    : QDialog(parent), m_view(new QueryView({}, this)), m_tabs(new QTabWidget(this)), m_photo(new PhotoFrame),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmAdicionaContato"));
    setWindowTitle(AddCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(600, 454);
    setModal(true);

    // Each entry gives the field's number on the card, its column and its maximum length (0 for
    // none). The numbers are not contiguous; they name the widgets (txtFieldsN) and key m_fields.
    // Field 0, Nome, is the one accept requires.
    m_layout = {{0, QStringLiteral("Nome"), 50},
                {2, QStringLiteral("Empresa"), 50},
                {11, QStringLiteral("Telefone1"), 50},
                {13, QStringLiteral("Telefone2"), 50},
                {15, QStringLiteral("Telefone3"), 50},
                {17, QStringLiteral("Telefone4"), 50},
                {19, QStringLiteral("Endereço"), 255},
                {20, QStringLiteral("Bairro"), 50},
                {21, QStringLiteral("Cidade"), 50},
                {22, QStringLiteral("Estado"), 50},
                {23, QStringLiteral("CEP"), 50},
                {24, QStringLiteral("País"), 50},
                {25, QStringLiteral("E-mail1"), 50},
                {26, QStringLiteral("E-mail2"), 50},
                {27, QStringLiteral("E-mail3"), 50},
                {28, QStringLiteral("Site"), 50},
                {10, QStringLiteral("Profissão"), 50},
                {4, QStringLiteral("Departamento"), 50},
                {5, QStringLiteral("Sala"), 50},
                {6, QStringLiteral("Apelido"), 50},
                {8, QStringLiteral("Cônjuge"), 50},
                {31, QStringLiteral("Filhos"), 50},
                {32, QStringLiteral("Nome do Pai"), 50},
                {33, QStringLiteral("Nome da Mãe"), 50},
                {9, QStringLiteral("Data de Nascimento"), 0},
                {29, QStringLiteral("Observações"), 0},
                {30, QStringLiteral("Referências"), 0}};
    // Linear search by number. A number that is not listed gives Field{}, which has number 0, an
    // empty column and no limit.
    auto fieldOf = [this](int index) {
        for (const Field &f : m_layout)
            if (f.index == index)
                return f;
        return Field{};
    };

    // Combo1 to Combo6, in m_combos at 0 to 5, the same order as ChoiceColumns.
    for (int i = 0; i < 6; ++i) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        m_combos.append(c);
    }
    for (int i = 0; i < 4; ++i) {
        m_combos[i]->addItems(PhoneTypes);
        m_combos[i]->setAccessibleName(QStringLiteral("Tipo do telefone %1").arg(i + 1));
    }
    m_combos[4]->addItems(Categories);
    m_combos[4]->setMaxVisibleItems(12);
    m_combos[5]->addItems(Titles);
    // Typed text becomes the current text without being added to the list. With no completer,
    // typing is not filled in from the list entries.
    m_combos[5]->setEditable(true);
    m_combos[5]->setInsertPolicy(QComboBox::NoInsert);
    m_combos[5]->setCompleter(nullptr);
    // Every box starts with no choice, so an untouched box reads as empty text. In add mode,
    // accept does not store empty text.
    for (QComboBox *c : m_combos)
        c->setCurrentIndex(-1);

    // A caption, its field and the caption's shortcut to the field.
    auto row = [](QGridLayout *grid, int r, const QString &caption, QWidget *field, int col = 0, int span = 1) {
        // The label gets the field's parent, so it ends up in the same tab as the field.
        auto *label = new QLabel(caption, field->parentWidget());
        label->setBuddy(field);
        if (field->accessibleName().isEmpty())
            field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).chopped(1));
        grid->addWidget(label, r, col);
        // The label goes in column col and the field in col + 1, spanning span columns.
        grid->addWidget(field, r, col + 1, 1, span);
    };

    // "Principal": name, company, category and phones beside the photo; address and web below.
    auto *principal = new QWidget;
    auto *pColumn = new QVBoxLayout(principal);
    pColumn->setContentsMargins(8, 8, 8, 6);
    pColumn->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *topGrid = new QGridLayout;
    topGrid->setVerticalSpacing(3);
    topGrid->setHorizontalSpacing(6);
    QWidget *nome = makeField(fieldOf(0), false, principal);
    QFont big(QStringLiteral("Trebuchet MS"));
    big.setPointSizeF(12.75);
    nome->setFont(big);
    // The larger font needs more height; the name box is at least 34 px high and taller if its
    // size hint asks for it.
    nome->setFixedHeight(qMax(nome->sizeHint().height(), 34));
    // Spanning two columns, the name reaches across both the phone-field column and the phone-type
    // column below.
    row(topGrid, 0, QStringLiteral("&Nome:"), nome, 0, 2);
    row(topGrid, 1, QStringLiteral("&Empresa:"), makeField(fieldOf(2), false, principal), 0, 2);
    row(topGrid, 2, QStringLiteral("&Categoria:"), m_combos[4], 0, 2);
    topGrid->addWidget(section(QStringLiteral("Telefones:"), principal), 3, 0, 1, 3);
    for (int i = 0; i < 4; ++i) {
        // The phone fields are numbered 11, 13, 15 and 17 (11 + 2i). Each has its type box beside
        // it in column 2.
        QWidget *phone = makeField(fieldOf(11 + 2 * i), false, principal);
        row(topGrid, 4 + i, QStringLiteral("Telefone&%1:").arg(i + 1), phone);
        // The type box is moved into the tab before it is placed in the grid.
        m_combos[i]->setParent(principal);
        topGrid->addWidget(m_combos[i], 4 + i, 2);
    }
    // Extra width goes 3:2 to the phone fields and the type boxes.
    topGrid->setColumnStretch(1, 3);
    topGrid->setColumnStretch(2, 2);
    // The empty row 8 takes any spare height, so the rows stay packed at the top beside the photo.
    topGrid->setRowStretch(8, 1);
    top->addLayout(topGrid, 1);
    m_photo->setParent(principal);
    top->addWidget(m_photo, 0, Qt::AlignTop);
    // Removing the photo is a command of its own, in the frame's corner while there is a photo.
    m_remover = new QPushButton(QStringLiteral("Remo&ver foto"), m_photo);
    m_remover->setObjectName(QStringLiteral("cmdRemoverFoto"));
    m_remover->setAccessibleName(QStringLiteral("Remover foto"));
    m_remover->setCursor(Qt::PointingHandCursor);
    // The button takes its size hint first, so move() can use the real size. For a 100 x 24 button
    // it lands at (109, 203): 4 px in from the frame's bottom-right corner.
    m_remover->adjustSize();
    m_remover->move(PhotoFrame::FrameWidth - m_remover->width() - 4, PhotoFrame::FrameHeight - m_remover->height() - 4);
    connect(m_remover, &QPushButton::clicked, this, &frmAdicionaContato::removerFoto);
    pColumn->addLayout(top);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    auto *place = new QGridLayout;
    place->setVerticalSpacing(3);
    place->setHorizontalSpacing(6);
    place->addWidget(section(QStringLiteral("Localidade:"), principal), 0, 0, 1, 4);
    QWidget *endereco = makeField(fieldOf(19), true, principal);
    // Multi-line, with its 255-character limit enforced by the textChanged handler in makeField.
    endereco->setFixedHeight(38);
    row(place, 1, QStringLiteral("En&dereço:"), endereco, 0, 3);
    // Two caption-field pairs share each grid row: columns 0 and 1, then 2 and 3.
    row(place, 2, QStringLiteral("&Bairro:"), makeField(fieldOf(20), false, principal), 0, 1);
    row(place, 2, QStringLiteral("C&idade:"), makeField(fieldOf(21), false, principal), 2, 1);
    row(place, 3, QStringLiteral("E&stado:"), makeField(fieldOf(22), false, principal), 0, 1);
    row(place, 3, QStringLiteral("CE&P:"), makeField(fieldOf(23), false, principal), 2, 1);
    row(place, 4, QStringLiteral("Pa&ís:"), makeField(fieldOf(24), false, principal), 0, 1);
    place->setRowStretch(5, 1);
    place->setColumnStretch(1, 1);
    place->setColumnStretch(3, 1);
    // Extra width is shared 3:2 between the place grid and the web grid.
    bottom->addLayout(place, 3);
    auto *web = new QGridLayout;
    web->setVerticalSpacing(3);
    web->setHorizontalSpacing(6);
    web->addWidget(section(QStringLiteral("Web:"), principal), 0, 0, 1, 2);
    row(web, 1, QStringLiteral("E-&mail 1:"), makeField(fieldOf(25), false, principal));
    row(web, 2, QStringLiteral("E-mai&l 2:"), makeField(fieldOf(26), false, principal));
    row(web, 3, QStringLiteral("E-m&ail 3:"), makeField(fieldOf(27), false, principal));
    row(web, 4, QStringLiteral("Si&te:"), makeField(fieldOf(28), false, principal));
    web->setRowStretch(5, 1);
    web->setColumnStretch(1, 1);
    bottom->addLayout(web, 2);
    pColumn->addLayout(bottom);
    pColumn->addStretch(1);
    m_tabs->addTab(principal, QStringLiteral("Principal"));

    // "Detalhes": work and personal data.
    auto *detalhes = new QWidget;
    auto *dColumn = new QVBoxLayout(detalhes);
    dColumn->setContentsMargins(12, 10, 12, 10);
    auto *work = new QGridLayout;
    work->addWidget(section(QStringLiteral("Trabalho"), detalhes), 0, 0, 1, 2);
    row(work, 1, QStringLiteral("&Profissão:"), makeField(fieldOf(10), false, detalhes));
    row(work, 2, QStringLiteral("&Departamento:"), makeField(fieldOf(4), false, detalhes));
    row(work, 3, QStringLiteral("&Sala:"), makeField(fieldOf(5), false, detalhes));
    work->addWidget(section(QStringLiteral("Pessoal"), detalhes), 4, 0, 1, 2);
    row(work, 5, QStringLiteral("&Apelido:"), makeField(fieldOf(6), false, detalhes));
    // Combo6 is moved to this tab; row() below gives it the accessible name "Tratamento".
    m_combos[5]->setParent(detalhes);
    row(work, 6, QStringLiteral("&Tratamento:"), m_combos[5]);
    row(work, 7, QStringLiteral("&Cônjuge:"), makeField(fieldOf(8), false, detalhes));
    row(work, 8, QStringLiteral("&Filhos:"), makeField(fieldOf(31), false, detalhes));
    row(work, 9, QStringLiteral("Nome do Pa&i:"), makeField(fieldOf(32), false, detalhes));
    row(work, 10, QStringLiteral("Nome da &Mãe:"), makeField(fieldOf(33), false, detalhes));
    // Single-line with no length limit (limit 0), so no maximum length is set on it.
    row(work, 11, QStringLiteral("Data de &Nascimento:"), makeField(fieldOf(9), false, detalhes));
    work->setColumnStretch(1, 1);
    work->setVerticalSpacing(5);
    dColumn->addLayout(work);
    dColumn->addStretch(1);
    m_tabs->addTab(detalhes, QStringLiteral("Detalhes"));

    // "Observações".
    auto *notes = new QWidget;
    auto *nColumn = new QVBoxLayout(notes);
    nColumn->setContentsMargins(12, 10, 12, 10);
    // Observações (29) and Referências (30) are multi-line with no limit. Each has its label above
    // it, and both fields share the tab's height equally (stretch 1).
    for (int index : {29, 30}) {
        QWidget *f = makeField(fieldOf(index), true, notes);
        auto *label =
            new QLabel(index == 29 ? QStringLiteral("&Observações:") : QStringLiteral("&Referências:"), notes);
        label->setBuddy(f);
        // Set unconditionally here: "&Observações:" becomes "Observações".
        f->setAccessibleName(label->text().remove(QLatin1Char('&')).chopped(1));
        nColumn->addWidget(label);
        nColumn->addWidget(f, 1);
    }
    m_tabs->addTab(notes, QStringLiteral("Observações"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    // The accepted signal goes to this class's accept(), which validates and saves before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmAdicionaContato::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmAdicionaContato::reject);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_tabs, 1);
    column->addWidget(buttons);

    connect(m_photo, &PhotoFrame::clicked, this, &frmAdicionaContato::escolherFoto);

    // The view is valid from the start. frmContatos::abrirContato reopens it on the chosen row
    // before exec, and the timer runs opening() later.
    m_view->open(Placeholder);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The 30 ms single shot defers opening() until after the constructor returns, so the caller
    // can change the caption first. accept() runs opening() itself if OK comes before the timer
    // fires.
    m_timer->setSingleShot(true);
    m_timer->setInterval(30);
    connect(m_timer, &QTimer::timeout, this, &frmAdicionaContato::opening);
    m_timer->start();
    nome->setFocus();
}

QWidget *frmAdicionaContato::makeField(const Field &field, bool multiLine, QWidget *parent)
{
    QWidget *w;
    if (multiLine) {
        auto *edit = new QPlainTextEdit(parent);
        // QPlainTextEdit has no maximum length, so a limit is applied after each change instead.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves to the next control instead of typing a tab character.
        edit->setTabChangesFocus(true);
        if (field.limit > 0) {
            // Text over the limit is cut back to its first limit characters (UTF-16 units), for
            // example a 300-character paste into Endereço keeps 255. The signal blocker stops
            // setPlainText from emitting textChanged and re-entering this handler.
            connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit = field.limit] {
                const QString text = edit->toPlainText();
                if (text.size() <= limit)
                    return;
                const QSignalBlocker quiet(edit);
                edit->setPlainText(text.left(limit));
                edit->moveCursor(QTextCursor::End);
            });
        }
        w = edit;
    } else {
        auto *edit = new QLineEdit(parent);
        if (field.limit > 0)
            edit->setMaxLength(field.limit);
        w = edit;
    }
    // Object name from the field's number, for example txtFields19 for Endereço.
    w->setObjectName(QStringLiteral("txtFields%1").arg(field.index));
    // The card filters each field's events, so eventFilter can select its text on focus.
    w->installEventFilter(this);
    // Registered by number for fieldText, setFieldText and txtFields. A second field with the same
    // number would replace the first.
    m_fields.insert(field.index, w);
    return w;
}

QComboBox *frmAdicionaContato::combo(int number) const
{
    // One-based: combo(1) is m_combos[0] and combo(6) is m_combos[5]; 0 or 7 give nullptr.
    return number >= 1 && number <= m_combos.size() ? m_combos[number - 1] : nullptr;
}

QString frmAdicionaContato::fieldText(int index) const
{
    // An unregistered number gives nullptr; both casts then fail and the text is empty.
    QWidget *w = m_fields.value(index);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(w))
        return text->toPlainText();
    return {};
}

void frmAdicionaContato::setFieldText(int index, const QString &text)
{
    QWidget *w = m_fields.value(index);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(text.left(line->maxLength()));
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        edit->setPlainText(normalised(text));
}

void frmAdicionaContato::opening()
{
    // Stopped here so that a call from accept() is not repeated when the timer would have fired.
    m_timer->stop();
    // The mode comes only from the caption, so a caller must set ViewCaption before the timer
    // fires.
    m_viewMode = windowTitle() == ViewCaption;
    if (!m_viewMode) {
        // Add mode starts a new row; the fields keep their empty start.
        m_view->addNew();
    } else {
        // Every listed field is filled from its column.
        for (const Field &f : m_layout)
            setFieldText(f.index, m_view->value(f.column));
        // A stored value that is not one of a fixed list's entries is shown, and kept, as it is.
        for (int i = 0; i < 6; ++i) {
            QComboBox *c = m_combos[i];
            const QString stored = m_view->value(QString::fromUtf8(ChoiceColumns[i]));
            if (stored.isEmpty()) {
                c->setCurrentIndex(-1);
            } else if (c->isEditable()) {
                c->setCurrentText(stored);
            } else {
                // A value outside the fixed list is appended and then selected. For example, a
                // stored phone type "Outro 2" becomes the box's last entry.
                if (c->findText(stored) < 0)
                    c->addItem(stored);
                c->setCurrentIndex(c->findText(stored));
            }
        }
        // The stored path. An empty one leaves the frame offering the link to pick a photo.
        m_foto = m_view->value(QStringLiteral("Foto"));
    }
    // Runs in both modes; in add mode m_foto is empty, so the remove button is hidden.
    showPhoto();
}

void frmAdicionaContato::showPhoto()
{
    m_photo->setPath(m_foto);
    // Visibility follows the path, not whether the file could be read. An unreadable file still
    // shows the button, so the stale path can be removed.
    m_remover->setVisible(!m_foto.isEmpty());
}

void frmAdicionaContato::removerFoto()
{
    // Only the card changes here; the empty path reaches the database when accept stores it.
    m_foto.clear();
    showPhoto();
    // Focus goes to the frame's link, because the button that had it has just been hidden.
    m_photo->link()->setFocus();
}

void frmAdicionaContato::escolherFoto()
{
    // The card waits for the chooser as for a dialog of its own: nothing on it acts meanwhile.
    setEnabled(false);
    QString message;
    // The status stays -1 unless runAndWait sets it, so a chooser that never ran cannot look like
    // success.
    int status = -1;
    // Only a chooser that says a file was chosen changes the photo (exit status 0, the file's path
    // left in the settings).
    if (Module1::runAndWait(Chooser, NormalWindow, ChooserTimeoutMs, &message, &status) && status == 0) {
        const QString chosen = Settings::get(Keys::FotoEscolhida);
        // An empty setting keeps the current photo even when the status is 0.
        if (!chosen.isEmpty())
            m_foto = chosen;
    }
    // The card is enabled again whatever the chooser's outcome.
    setEnabled(true);
    showPhoto();
}

void frmAdicionaContato::accept()
{
    // OK pressed before the 30 ms timer fired still gets the mode, fields and photo loaded first.
    if (m_timer->isActive())
        opening();
    // Field 0 is Nome. Without it the card reports the error and stays open.
    if (fieldText(0).isEmpty()) {
        Msg::error(this, QStringLiteral("É necessário digitar o nome do Contato."));
        return;
    }
    // In view mode with no contact found there is nothing to store.
    if (m_view->isAdding() || (m_viewMode && m_view->position() >= 0 && m_view->position() < m_view->count())) {
        auto put = [this](const QString &column, const QString &text) {
            // When adding, only non-empty values are written, so untouched columns keep their
            // defaults. When editing, only columns whose normalised stored value differs are
            // written: stored "a\r\nb" against typed "a\nb" is not a change.
            if (m_view->isAdding() ? !text.isEmpty() : normalised(m_view->value(column)) != text)
                m_view->setValue(column, text);
        };
        for (const Field &f : m_layout)
            put(f.column, fieldText(f.index));
        for (int i = 0; i < 6; ++i)
            put(QString::fromUtf8(ChoiceColumns[i]), m_combos[i]->currentText());
        // After "Remover foto", m_foto is empty; in view mode that differs from the stored path,
        // so the column is cleared.
        put(QStringLiteral("Foto"), m_foto);
        // A failed save has been reported; the card stays open with what was typed.
        if (!m_view->save())
            return;
        // The view is requeried after a successful save.
        m_view->requery();
    }
    QDialog::accept();
}

bool frmAdicionaContato::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Entering a field selects its whole text, ready to be typed over.
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
            QTimer::singleShot(0, text, &QPlainTextEdit::selectAll);
    }
    // The event is only observed, never consumed.
    return QDialog::eventFilter(watched, event);
}
