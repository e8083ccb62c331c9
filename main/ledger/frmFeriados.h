#pragma once

#include "RegisterWindow.h"

#include <QDate>

// The local holidays register: the days of the user's city and state on which the banks do not clear,
// each every year (its day and month) or on that date only. Rows of [Feriados Locais] in date order.
class frmFeriados : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmFeriados(QWidget *parent = nullptr);

    struct Feriado
    {
        QString data; // dd/mm/yyyy
        QString descricao;
        QString todoAno; // "Sim" or "Não"
    };
    // The holiday as it will be stored, or nothing after telling the user the date is empty, is no date
    // (31/02) or is a day the register already closes.
    std::optional<Feriado> acceptHoliday(const QString &data, const QString &descricao, bool todoAno,
                                         bool editingCurrent);

public slots:
    void Adicionar() override;

protected:
    QString deletionLogLine() const override;
    std::optional<QString> checkCell(const QString &field, const QString &text) override;

private:
    // The row (other than the current one when editingCurrent) that already closes the day.
    int sameDay(const QDate &dia, bool todoAno, bool editingCurrent) const;
};
