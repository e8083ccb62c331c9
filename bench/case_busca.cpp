// One keystroke in the dashboard's search box with a three-letter text: the five searches over the
// whole dataset, the heading count and the sections laid out.
#include "Bench.h"
#include "Connection.h"
#include "QueriesSearch.h"
#include "PainelBusca.h"
#include "QueryView.h"
#include "RawRead.h"
#include "frmHoje.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>

static const QString Texto = QStringLiteral("dra");

static BenchRegistration registration({"busca", [] {
                                           auto hoje = std::make_shared<frmHoje>();
                                           hoje->resize(1200, 800);
                                           hoje->show();
                                           hoje->Text10()->setFocus();
                                           auto ours = [hoje] {
                                               // The text arrives one character at a time; time only the last
                                               // keystroke.
                                               hoje->Text10()->setText(Texto);
                                               benchKeep(
                                                   hoje->picPainelBusca()->view(PainelBusca::Movimentacoes)->count());
                                               const QSignalBlocker quiet(hoje->Text10());
                                               hoje->Text10()->setText(Texto.left(2));
                                           };
                                           auto db = Connection::main();
                                           auto base = [db] {
                                               const QString padrao = QueryView::contains(Texto);
                                               for (int s = 0; s < PainelBusca::Secoes; ++s) {
                                                   const QString sql = Queries::Search::Secao(s);
                                                   rawRead(*db, sql, QStringList(sql.count(QLatin1Char('?')), padrao));
                                               }
                                           };
                                           return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
                                       }});
