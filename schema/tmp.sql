-- The reports program's scratch database, tmp.mdb. Every column is text.

CREATE TABLE "TMPCAIXA" (
    "Caixa"     TEXT COLLATE ptbr,
    "Data"      TEXT COLLATE data_br,
    "Histórico" TEXT COLLATE ptbr,
    "Débito"    TEXT COLLATE ptbr,
    "Crédito"   TEXT COLLATE ptbr,
    "Tipo"      TEXT COLLATE ptbr,
    "Saldo"     TEXT COLLATE ptbr,
    "Tempo"     TEXT COLLATE ptbr
);
CREATE INDEX "TMPCAIXA_tempo" ON "TMPCAIXA" ("Tempo");

-- A contact catalogue's rows, with the columns of the contacts table the catalogues print.
CREATE TABLE "TMPCONTS" (
    "Nome"           TEXT COLLATE ptbr,
    "Sobrenome"      TEXT COLLATE ptbr,
    "Empresa"        TEXT COLLATE ptbr,
    "Endereço"       TEXT COLLATE ptbr,
    "Bairro"         TEXT COLLATE ptbr,
    "Cidade"         TEXT COLLATE ptbr,
    "Estado"         TEXT COLLATE ptbr,
    "CEP"            TEXT COLLATE ptbr,
    "Telefone1"      TEXT COLLATE ptbr,
    "Tipo Telefone1" TEXT COLLATE ptbr,
    "Telefone2"      TEXT COLLATE ptbr,
    "Tipo Telefone2" TEXT COLLATE ptbr,
    "E-mail1"        TEXT COLLATE ptbr
);

-- The bills chosen for a bills report, listed by due date in calendar order.
CREATE TABLE "PAGAR" (
    "Data de Vencimento" TEXT COLLATE data_br,
    "Valor"              TEXT COLLATE ptbr,
    "Fornecedor"         TEXT COLLATE ptbr,
    "Histórico"          TEXT COLLATE ptbr,
    "Observação"         TEXT COLLATE ptbr,
    "Banco"              TEXT COLLATE ptbr,
    "Tipo"               TEXT COLLATE ptbr,
    "Data Paga"          TEXT COLLATE data_br,
    "Valor Pago"         TEXT COLLATE ptbr
);
