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

    // Presets from the caller; a book that is not in its list leaves nothing selected. A time that is not
    // one of the half hours leaves nothing selected when adding; when changing, it is the row's own time
    // and is offered as it is stored.
    void setAgenda(const QString &nome);
    void setData(const QDate &date);
    // The edited row's stored date. One that does not read as a date (written by another program) is
    // shown as stored and kept as stored unless the user picks another day.
    void setDataGuardada(const QString &stored);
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
    QString m_dataGuardada; // the stored date text shown in place of a date, when it did not read
    bool m_manterData = false;
};
