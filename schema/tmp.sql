-- The reports program's scratch database, tmp.mdb. Every column is text.

CREATE TABLE "TMPCAIXA" (
    "Caixa"     TEXT,
    "Data"      TEXT,
    "Histórico" TEXT,
    "Débito"    TEXT,
    "Crédito"   TEXT,
    "Tipo"      TEXT,
    "Saldo"     TEXT,
    "Tempo"     TEXT
);

-- A contact catalogue's rows, with the columns of the contacts table the catalogues print.
CREATE TABLE "TMPCONTS" (
    "Nome"           TEXT,
    "Sobrenome"      TEXT,
    "Empresa"        TEXT,
    "Endereço"       TEXT,
    "Bairro"         TEXT,
    "Cidade"         TEXT,
    "Estado"         TEXT,
    "CEP"            TEXT,
    "Telefone1"      TEXT,
    "Tipo Telefone1" TEXT,
    "Telefone2"      TEXT,
    "Tipo Telefone2" TEXT,
    "E-mail1"        TEXT
);

-- The bills chosen for a bills report, listed by due date in calendar order.
CREATE TABLE "PAGAR" (
    "Data de Vencimento" TEXT,
    "Valor"              TEXT,
    "Fornecedor"         TEXT,
    "Histórico"          TEXT,
    "Observação"         TEXT,
    "Banco"              TEXT,
    "Tipo"               TEXT,
    "Data Paga"          TEXT,
    "Valor Pago"         TEXT
);

PRAGMA user_version = 4;
