#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QueryView;

// The appointment dialogs: adding one or several appointments ("OK", "Outro...") and changing the
// calendar's current one. Both write through the calendar's appointment view, whose current row is
// the appointment being changed.
class CompromissoDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Edit };

    QListWidget *DataList1() const { return m_agenda; } // agenda books
    QDateEdit *DataV() const { return m_data; }
    QComboBox *Combo1() const { return m_hora; }        // the 32 half-hour times
    QComboBox *DataCombo1() const { return m_contato; } // contact (adding only)
    QLineEdit *Text1() const { return m_texto; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *outroButton() const { return m_outro; } // adding only
    QPushButton *cancelButton() const { return m_cancel; }

    // Presets from the caller; a book or time that is not in its list leaves nothing selected.
    void setAgenda(const QString &nome);
    void setData(const QDate &date);
    void setHora(const QString &hora);
    void setCompromisso(const QString &text);
    QString agenda() const;

    // "OK": writes and closes. "Outro...": writes and gets ready for the next half hour.
    void OK();
    void Outro();

protected:
    CompromissoDialog(QueryView *agenda, Mode mode, QWidget *parent);

private:
    bool valida();
    bool grava();

    QueryView *m_view;
    Mode m_mode;
    QListWidget *m_agenda;
    QDateEdit *m_data;
    QComboBox *m_hora;
    QComboBox *m_contato = nullptr;
    QLineEdit *m_texto;
    QPushButton *m_ok;
    QPushButton *m_outro = nullptr;
    QPushButton *m_cancel;
};
