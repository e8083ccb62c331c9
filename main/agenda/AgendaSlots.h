#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>

// The day's half-hour slots, 06:00 to 21:30, as the calendar lists them: each row is the slot's time,
// three blanks and the appointment booked in it (nothing after the blanks when the slot is free).
// Below the 32 slots come the day's appointments that fit none (no time, 08:15, 23:00, the second one
// in a slot), each with its stored time, so every appointment of the day can be seen and opened.
// A rebuild changes the slots' texts, so the selected slot stays selected.
class AgendaSlots : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Count = 32;
    enum Role { KeyRole = Qt::UserRole, BookedRole, TimeRole, IdRole };
    // The caption of an appointment stored without a time.
    static const QString NoTime;

    explicit AgendaSlots(QObject *parent = nullptr);

    // "06:00", "06:30" ... "21:30": the times the dialogs offer, in this order.
    static const QStringList &times();
    // The slot of a stored time, -1 for any time that is not one of the 32 ("08:15", "8:00").
    static int slotOf(QByteArrayView hora);
    // The slot's key, the hour without a leading zero and the minutes: "6:00", "10:30".
    static QString key(int slot);

    struct Extra
    {
        QString hora;
        QString compromisso;
        qint64 id = -1;
        bool operator==(const Extra &) const = default;
    };
    struct Day
    {
        std::array<QString, Count> compromisso;
        std::array<bool, Count> booked{};
        std::array<qint64, Count> id{}; // the row identity of each booked slot's appointment
        QList<Extra> extras;             // by time, those without one last
    };
    void setDay(const Day &day);

    // Rows 0 to 31 are the slots; the rows after them the appointments outside the slots.
    QString text(int row) const;
    bool isBooked(int row) const;
    // The appointment's row identity, -1 for a free slot.
    qint64 id(int row) const;
    int extraCount() const { return int(m_day.extras.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Day m_day;
};
