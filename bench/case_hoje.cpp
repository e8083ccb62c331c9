// The today dashboard's whole Atualiza over the generated dataset: today's bills among the open ones
// of both sides, every account's balance, the day's appointments and the birthdays among the contacts.
#include "Bench.h"
#include "Connection.h"
#include "RawRead.h"
#include "frmHoje.h"

#include <QDate>
#include <memory>

// A day of the dataset with open bills and appointments.
static const QDate Dia(2024, 12, 20);

static BenchRegistration registration({"hoje", [] {
                                           auto hoje = std::make_shared<frmHoje>();
                                           hoje->resize(1200, 800);
                                           hoje->show();
                                           hoje->setHoje(Dia);
                                           auto ours = [hoje] { hoje->Atualiza(); };
                                           auto db = Connection::main();
                                           auto base = [db] { rawHoje(*db, Dia); };
                                           return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
                                       }});
