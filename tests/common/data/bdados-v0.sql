-- bdados.mdb as the first version made it (kept to test the upgrade): collations only our programs know.
-- Text columns compare ignoring letter case (collation ptbr); date columns order by calendar
-- date (collation data_br). Both collations are registered by the programs' connection.

CREATE TABLE "Caixas" (
    "Código"    TEXT COLLATE ptbr,
    "Descrição" TEXT COLLATE ptbr
);

CREATE TABLE "Caixa" (
    "Data"      TEXT COLLATE data_br,
    "Caixa"     TEXT COLLATE ptbr,
    "Documento" TEXT COLLATE ptbr,
    "Histórico" TEXT COLLATE ptbr,
    "Tipo"      TEXT COLLATE ptbr,
    "Débito"    TEXT COLLATE ptbr,
    "Crédito"   TEXT COLLATE ptbr
);

CREATE TABLE "Pagar" (
    "Data de Vencimento" TEXT COLLATE data_br,
    "Valor"              TEXT COLLATE ptbr,
    "Fornecedor"         TEXT COLLATE ptbr,
    "Histórico"          TEXT COLLATE ptbr,
    "Observação"         TEXT COLLATE ptbr,
    "Data de Emissão"    TEXT COLLATE data_br,
    "Banco"              TEXT COLLATE ptbr,
    "Tipo"               TEXT COLLATE ptbr,
    "Data Paga"          TEXT COLLATE data_br,
    "Valor Pago"         TEXT COLLATE ptbr
);

CREATE TABLE "Receber" (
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

CREATE TABLE "Tipos de Lançamentos" (
    "Descrição" TEXT COLLATE ptbr
);

CREATE TABLE "Agendas" (
    "Nome" TEXT COLLATE ptbr
);

CREATE TABLE "Agenda" (
    "Funcionário" TEXT COLLATE ptbr,
    "Data"        TEXT COLLATE data_br,
    "Hora"        TEXT COLLATE ptbr,
    "Compromisso" TEXT COLLATE ptbr
);

CREATE TABLE "Contatos" (
    "Nome"               TEXT COLLATE ptbr,
    "Sobrenome"          TEXT COLLATE ptbr,
    "Empresa"            TEXT COLLATE ptbr,
    "Categoria"          TEXT COLLATE ptbr,
    "Profissão"          TEXT COLLATE ptbr,
    "Departamento"       TEXT COLLATE ptbr,
    "Sala"               TEXT COLLATE ptbr,
    "Apelido"            TEXT COLLATE ptbr,
    "Tratamento"         TEXT COLLATE ptbr,
    "Cônjuge"            TEXT COLLATE ptbr,
    "Data de Nascimento" TEXT COLLATE ptbr,
    "Telefone1"          TEXT COLLATE ptbr,
    "Telefone2"          TEXT COLLATE ptbr,
    "Telefone3"          TEXT COLLATE ptbr,
    "Telefone4"          TEXT COLLATE ptbr,
    "Tipo Telefone1"     TEXT COLLATE ptbr,
    "Tipo Telefone2"     TEXT COLLATE ptbr,
    "Tipo Telefone3"     TEXT COLLATE ptbr,
    "Tipo Telefone4"     TEXT COLLATE ptbr,
    "Endereço"           TEXT COLLATE ptbr,
    "Bairro"             TEXT COLLATE ptbr,
    "Cidade"             TEXT COLLATE ptbr,
    "Estado"             TEXT COLLATE ptbr,
    "CEP"                TEXT COLLATE ptbr,
    "País"               TEXT COLLATE ptbr,
    "E-mail1"            TEXT COLLATE ptbr,
    "E-mail2"            TEXT COLLATE ptbr,
    "E-mail3"            TEXT COLLATE ptbr,
    "Site"               TEXT COLLATE ptbr,
    "Observações"        TEXT COLLATE ptbr,
    "Referências"        TEXT COLLATE ptbr,
    "Filhos"             TEXT COLLATE ptbr,
    "Nome do Pai"        TEXT COLLATE ptbr,
    "Nome da Mãe"        TEXT COLLATE ptbr,
    "Foto"               TEXT COLLATE ptbr
);

-- The accounts in code order, writable: its rows land in Caixas. "rid" finds a row again.
CREATE VIEW "vCaixas" AS
    SELECT rowid AS "rid", "Código", "Descrição" FROM "Caixas" ORDER BY "Código";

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
-- a day's appointments, contacts by name. The ledger's index carries every column of a movement,
-- so listing and summing an account reads it in order without visiting the table.
CREATE INDEX "Caixa_conta" ON "Caixa" ("Caixa", "Data", "Documento", "Histórico", "Tipo", "Débito", "Crédito");
CREATE INDEX "Pagar_aberta" ON "Pagar" ("Valor Pago", "Data de Vencimento");
CREATE INDEX "Receber_aberta" ON "Receber" ("Valor Pago", "Data de Vencimento");
CREATE INDEX "Agenda_dia" ON "Agenda" ("Data", "Funcionário", "Hora");
CREATE INDEX "Contatos_nome" ON "Contatos" ("Nome", "Sobrenome");
