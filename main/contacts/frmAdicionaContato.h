#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class PhotoFrame;
class QPushButton;
class QComboBox;
class QTabWidget;
class QTimer;
class QueryView;

// The contact card: one row of Contatos entered (caption "Adicionar Contato") or viewed and changed
// (caption "Visualizar Contato", with view() already on the contact), in three tabs, with the photo.
class frmAdicionaContato : public QDialog
{
    Q_OBJECT

public:
    static const QString AddCaption;
    static const QString ViewCaption;

    explicit frmAdicionaContato(QWidget *parent = nullptr);

    QueryView *view() const { return m_view; }
    // The bound text fields by their number on the card (a QLineEdit or a QPlainTextEdit).
    QWidget *txtFields(int index) const { return m_fields.value(index); }
    QComboBox *combo(int number) const; // Combo1 to Combo6
    QTabWidget *tabs() const { return m_tabs; }
    PhotoFrame *photo() const { return m_photo; }
    QPushButton *removerFotoButton() const { return m_remover; }
    QTimer *Timer1() const { return m_timer; }
    QString foto() const { return m_foto; }
    bool isViewMode() const { return m_viewMode; }

    // The field's text as it will be stored.
    QString fieldText(int index) const;
    void setFieldText(int index, const QString &text);

public slots:
    void accept() override;
    // Runs the picture chooser, waits for it and takes the picture it chose; a cancelled choice, or a
    // chooser that could not run, keeps the photo.
    void escolherFoto();
    // "Remover foto": the contact without a photo (stored by OK).
    void removerFoto();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        int index;
        QString column;
        int limit; // 0: none
    };
    void opening();
    void showPhoto();
    QWidget *makeField(const Field &field, bool multiLine, QWidget *parent);

    QueryView *m_view;
    QTabWidget *m_tabs;
    PhotoFrame *m_photo;
    QPushButton *m_remover;
    QTimer *m_timer;
    QList<Field> m_layout;
    QHash<int, QWidget *> m_fields;
    QList<QComboBox *> m_combos;
    QString m_foto;
    bool m_viewMode = false;
};
