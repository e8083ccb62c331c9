-- The main database, bdados.mdb. Every value is text, as the screens write it.
-- Nothing here needs more than stock SQLite: any SQLite tool can read, check and change the file.
-- The programs compare texts ignoring letter case and order dates by calendar at query time;
-- {fold:X} and {date:X} below are the expressions they use, written out when the schema is made.

CREATE TABLE "Caixas" (
    "Código"    TEXT,
    "Descrição" TEXT
);

CREATE TABLE "Caixa" (
    "Data"      TEXT,
    "Caixa"     TEXT,
    "Documento" TEXT,
    "Histórico" TEXT,
    "Tipo"      TEXT,
    "Débito"    TEXT,
    "Crédito"   TEXT
);

-- "Código de Pagamento": the boleto's digits or the PIX text a bill was entered from, to pay it by.
CREATE TABLE "Pagar" (
    "Data de Vencimento" TEXT,
    "Valor"              TEXT,
    "Fornecedor"         TEXT,
    "Histórico"          TEXT,
    "Observação"         TEXT,
    "Data de Emissão"    TEXT,
    "Banco"              TEXT,
    "Tipo"               TEXT,
    "Data Paga"          TEXT,
    "Valor Pago"         TEXT,
    "Código de Pagamento" TEXT
);

CREATE TABLE "Receber" (
    "Data de Vencimento" TEXT,
    "Valor"              TEXT,
    "Fornecedor"         TEXT,
    "Histórico"          TEXT,
    "Observação"         TEXT,
    "Banco"              TEXT,
    "Tipo"               TEXT,
    "Data Paga"          TEXT,
    "Valor Pago"         TEXT,
    "Código de Pagamento" TEXT
);

CREATE TABLE "Tipos de Lançamentos" (
    "Descrição" TEXT
);

CREATE TABLE "Agendas" (
    "Nome" TEXT
);

CREATE TABLE "Agenda" (
    "Funcionário" TEXT,
    "Data"        TEXT,
    "Hora"        TEXT,
    "Compromisso" TEXT
);

CREATE TABLE "Contatos" (
    "Nome"               TEXT,
    "Sobrenome"          TEXT,
    "Empresa"            TEXT,
    "Categoria"          TEXT,
    "Profissão"          TEXT,
    "Departamento"       TEXT,
    "Sala"               TEXT,
    "Apelido"            TEXT,
    "Tratamento"         TEXT,
    "Cônjuge"            TEXT,
    "Data de Nascimento" TEXT,
    "Telefone1"          TEXT,
    "Telefone2"          TEXT,
    "Telefone3"          TEXT,
    "Telefone4"          TEXT,
    "Tipo Telefone1"     TEXT,
    "Tipo Telefone2"     TEXT,
    "Tipo Telefone3"     TEXT,
    "Tipo Telefone4"     TEXT,
    "Endereço"           TEXT,
    "Bairro"             TEXT,
    "Cidade"             TEXT,
    "Estado"             TEXT,
    "CEP"                TEXT,
    "País"               TEXT,
    "E-mail1"            TEXT,
    "E-mail2"            TEXT,
    "E-mail3"            TEXT,
    "Site"               TEXT,
    "Observações"        TEXT,
    "Referências"        TEXT,
    "Filhos"             TEXT,
    "Nome do Pai"        TEXT,
    "Nome da Mãe"        TEXT,
    "Foto"               TEXT
);

-- What was imported from bank statements, so a statement imported again is recognised: the account,
-- the bank's id of the transaction (FITID), its date, its signed value and its description.
CREATE TABLE "Extratos Importados" (
    "Caixa"     TEXT,
    "FITID"     TEXT,
    "Data"      TEXT,
    "Valor"     TEXT,
    "Histórico" TEXT
);

-- The user's local holidays (city and state), days the banks do not clear: the date, its name, and
-- "Sim" in "Todo Ano" when its day and month repeat every year ("Não": that date only).
CREATE TABLE "Feriados Locais" (
    "Data"      TEXT,
    "Descrição" TEXT,
    "Todo Ano"  TEXT
);

-- The accounts in code order (99 before 100), writable: its rows land in Caixas. "rid" finds a row again.
CREATE VIEW "vCaixas" AS
    SELECT rowid AS "rid", "Código", "Descrição" FROM "Caixas" ORDER BY CAST("Código" AS INTEGER), "Código";

CREATE TRIGGER "vCaixas_insert" INSTEAD OF INSERT ON "vCaixas"
BEGIN
    INSERT INTO "Caixas" ("Código", "Descrição") VALUES (NEW."Código", NEW."Descrição");
END;

CREATE TRIGGER "vCaixas_update" INSTEAD OF UPDATE ON "vCaixas"
BEGIN
    UPDATE "Caixas" SET "Código" = NEW."Código", "Descrição" = NEW."Descrição" WHERE rowid = OLD."rid";
END;

CREATE TRIGGER "vCaixas_delete" INSTEAD OF DELETE ON "vCaixas"
BEGIN
    DELETE FROM "Caixas" WHERE rowid = OLD."rid";
END;

-- The hot lookups: the movements of one account in ledger order, open bills by due date,
-- a day's appointments, contacts by name. The ledger's index also carries every column of a movement,
-- so listing and summing an account reads it in order without visiting the table.
CREATE INDEX "Caixa_conta" ON "Caixa" ({fold:"Caixa"} COLLATE NOCASE, {date:"Data"}, "Documento",
    "Data", "Caixa", "Histórico", "Tipo", "Débito", "Crédito");
CREATE INDEX "Pagar_aberta" ON "Pagar" ({fold:"Valor Pago"} COLLATE NOCASE, {date:"Data de Vencimento"});
CREATE INDEX "Pagar_vencimento" ON "Pagar" ("Data de Vencimento");
CREATE INDEX "Receber_aberta" ON "Receber" ({fold:"Valor Pago"} COLLATE NOCASE, {date:"Data de Vencimento"});
CREATE INDEX "Receber_vencimento" ON "Receber" ("Data de Vencimento");
CREATE INDEX "Agenda_dia" ON "Agenda" ("Data", {fold:"Funcionário"} COLLATE NOCASE, "Hora");
CREATE INDEX "Extratos_Importados_caixa" ON "Extratos Importados" ({fold:"Caixa"} COLLATE NOCASE);
CREATE INDEX "Contatos_nome" ON "Contatos" ({fold:"Nome"} COLLATE NOCASE);

-- The search index and its triggers are in busca.sql, run right after this script.

PRAGMA user_version = 4;
