#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>

// The day's half-hour slots, 06:00 to 21:30, as the calendar lists them: each row is the slot's time,
// three blanks and the appointment booked in it (nothing after the blanks when the slot is free).
// The list always holds its 32 rows; a rebuild changes their texts, so the selected slot stays selected.
class AgendaSlots : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Count = 32;
    enum Role { KeyRole = Qt::UserRole, BookedRole, TimeRole };

    explicit AgendaSlots(QObject *parent = nullptr);

    // "06:00", "06:30" ... "21:30": the times the dialogs offer, in this order.
    static const QStringList &times();
    // The slot of a stored time, -1 for any time that is not one of the 32 ("08:15", "8:00").
    static int slotOf(QByteArrayView hora);
    // The slot's key, the hour without a leading zero and the minutes: "6:00", "10:30".
    static QString key(int slot);

    struct Day
    {
        std::array<QString, Count> compromisso;
        std::array<bool, Count> booked{};
    };
    void setDay(const Day &day);

    QString text(int slot) const;
    bool isBooked(int slot) const { return slot >= 0 && slot < Count && m_day.booked[size_t(slot)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Day m_day;
};
